// The sail force set: mode 1 reads the sail-force file of the first file
// model the sail option asks for, mode 2 evaluates the first model it asks
// for into cfxsl ... cmzsl (all six written, 0 where the model gives none).
#include "phases.hpp"
#include "floating/sails/sails.hpp"

namespace tornev {

void sailfm(State& t, int mode) {
  const sails::SailOption option(t.iconst.isailf);
  if (mode == 1) {
    for (int model : {1, 3, 4, 5})
      if (option.asks(model)) return sails::read_sail_file(t, model);
    return;
  }
  if (mode != 2) return;
  void (*const models[])(State&) = {sails::sail_model1, sails::sail_model2, sails::sail_model3, sails::sail_model4,
                                    sails::sail_model5};
  for (int model = 1; model <= 5; ++model)
    if (option.asks(model)) return models[model - 1](t);
  t.rconst.sl = {};
}

}  // namespace tornev

// The sail-force models: which model the sail option asks for, the reading
// of the sail-force file into the sail tables, and the evaluation of each
// model into the sail force set.
#pragma once

#include <cstdint>

#include "state.hpp"

namespace tornev::sails {

// The two digits of the sail option that each name a model: the units
// digit and the whole quotient by 10 (110 gives 0 and 11). A negative
// option names no model.
struct SailOption {
  std::int32_t d1, d2;
  explicit SailOption(std::int32_t isailf) : d1(isailf - 10 * (isailf / 10)), d2(isailf / 10) {}
  bool asks(int model) const { return d1 == model || d2 == model; }
  // A model of the sail-force file (1, 3, 4 or 5), evaluated once per solve.
  bool asks_file_model() const { return asks(1) || asks(3) || asks(4) || asks(5); }
};

// The sail-force file of the model that the option asks for read into the
// sail tables, each count and table checked as it is read: a count beyond
// its limit or below what the model needs, and model-4 curves that cannot
// be interpolated, stop the run with a message; a missing file or a file
// that ends early stops it as an input error.
void read_sail_file(State& t, int model);

// The models, each writing all six members of the sail set.
void sail_model1(State& t);
void sail_model2(State& t);
void sail_model3(State& t);
void sail_model4(State& t);
void sail_model5(State& t);

}  // namespace tornev::sails

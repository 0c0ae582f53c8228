// Reading of the solver input: the case and option cards, the network
// table, the user lists and the transverse edge groups, shared by the sizing
// scan (which counts) and the full read (which stores).
#pragma once

#include <initializer_list>
#include <string_view>

#include "state.hpp"

namespace vaskor::input {

// The pass over the cards: the sizing scan counts, the full read stores.
enum class Pass { Scan, Full };

// Cards 1 to 13 with their defaults, conversions and checks; returns the
// `icond` of both solutions, which only the echo shows.
Two<int> read_case_cards(State& s, Pass pass);

// Cards 14 to 29: the network table, the user lists, the hinge lines and the
// transverse edge groups.
void read_network_table(State& s, Pass pass);
void read_user_lists(State& s, Pass pass);
void read_edge_section(State& s, Pass pass);

// The echo of cards 1 to 13 and of lists 23 to 29.
void echo_case_cards(State& s, const Two<int>& icond);
void echo_user_lists(State& s);

// Counts network n of type t into nfsf, ncfg or nwake, stopping on a type
// out of range or a kind out of order; `origin` is the routine named in the
// message ("input0" or "ingeom"). Only the scan rejects type 4.
void count_network_kind(State& s, std::string_view origin, int n, int t);

// Sets the network and panel ranges of the three kinds and of the bodies
// from the kind counts and the panel count of every network, in network
// order (the scan and the geometry reading give the same values).
void set_ranges(State& s, const I1& panels_of_network);

// Warns for every network with grid points on the far side of an image
// plane in use (the symmetry plane y = ysym, the ground plane z = 0), the
// side that the points reach farthest on being the one modelled.
void symchk(State& s);

// The free-surface values of a run whose free surface moves (free-surface
// networks at a speed above eps): the near-vertical threshold ynvert of
// card 13 must be positive.
void check_freesurface(State& s);

// Stops the run with an input error when the last read of card `card` gave
// a value that is not a finite number (an infinity, a NaN, or a literal
// beyond single precision), naming the card, its line and the field:
// `fields` names the items of the read in order.
void require_finite(State& s, Pass pass, std::string_view card,
                    std::initializer_list<std::string_view> fields);

// An input error found by the reader itself: the empty line, the origin
// line, the message lines and an empty line, then the stop.
[[noreturn]] void input_error(State& s, std::string_view origin, std::string_view line);

}  // namespace vaskor::input

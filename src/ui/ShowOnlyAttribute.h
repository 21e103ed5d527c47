#pragma once
// Tags a field that scene tools show but do not let the designer edit. It has no effect at
// run time; declare it next to the field it describes:
//   [[no_unique_address]] ShowOnlyAttribute currentShown;

namespace crank {

struct ShowOnlyAttribute {};

}  // namespace crank

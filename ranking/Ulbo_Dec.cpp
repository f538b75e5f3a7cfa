#include "Ulbo_Dec.h"

namespace ulbo {

QString CheminProg;

}  // namespace ulbo

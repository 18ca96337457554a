// The radio model, for the include check's fixture.
#include "link/Line.h"

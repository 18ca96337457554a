// A link header that reaches up into the radio layer.
#include "radio/Radio.h"

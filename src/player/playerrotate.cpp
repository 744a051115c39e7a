#include "player/playerrotate.h"

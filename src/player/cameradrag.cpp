#include "player/cameradrag.h"

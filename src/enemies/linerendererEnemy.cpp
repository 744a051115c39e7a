#include "enemies/linerendererEnemy.h"

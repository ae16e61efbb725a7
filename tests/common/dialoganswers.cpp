#include "dialoganswers.h"

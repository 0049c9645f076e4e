/*
 * Holds the last search text and options, empty at start.
 */
#include "viewer/find_options.h"

std::string FindStr;
uint16_t FindOptions = 0;

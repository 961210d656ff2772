#pragma once

#include "tests/fuzz/FuzzTarget.h"

// Loads the bytes as a table file into a fresh table through the data module's format, then
// uses the table the way the organiser would. The store's own errors are the expected answer to
// a bad file and come back in the outcome; FuzzFinding and any other exception propagate.
CheckOutcome checkTableFile(const std::uint8_t* data, std::size_t size);

// Ctrl-C on a stream that never ends by itself (a live pipe, a followed
// file) ends its reading as an end of input would, so that the records read
// get their summary and exit status.
#pragma once

namespace graphics_parcel {

// From now on SIGINT sets a flag and interrupts a blocked read instead of
// ending the program.
void endReadingOnInterrupt();

// SIGINT has arrived since endReadingOnInterrupt().
bool interrupted();

}  // namespace graphics_parcel

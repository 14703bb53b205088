#pragma once

namespace musurvey {

// How many processors this process may run on (what `taskset` or a container leaves it), at
// least 1: the threads worth starting for work that each can do alone.
unsigned usableProcessors();

}  // namespace musurvey

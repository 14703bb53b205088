#pragma once

namespace musurvey {

struct Session;

// The review of currentRun on the finished entry screen: the accept question, and the correction
// of single points. Returns true when the operator accepts; false when a reading was added one
// past the last, so that the entry goes on at currentPoint.
bool reviewRun(Session& session);

}  // namespace musurvey

// The player's last line of defence: whatever a run throws that nothing
// else handles (running out of memory, a library's error) ends it with one
// line that says what it was, never with an abort.
#pragma once

#include <exception>
#include <new>
#include <ostream>
#include <utility>

namespace vexal::frontends {

// An error inside the player itself.
inline constexpr int kFailedStatus = 4;

// The status `run` returns, or kFailedStatus after saying on `err` what it
// threw.
template <class Run>
int RunWithLastResort(Run&& run, std::ostream& err) {
  try {
    return std::forward<Run>(run)();
  } catch (const std::bad_alloc&) {
    err << "vexal: out of memory\n";
  } catch (const std::exception& error) {
    err << "vexal: " << error.what() << '\n';
  } catch (...) {
    err << "vexal: the run failed for an unknown reason\n";
  }
  return kFailedStatus;
}

}  // namespace vexal::frontends

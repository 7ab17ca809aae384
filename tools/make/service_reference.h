// The service reference of the authors' guide, docs/authoring.md: each host
// service with its number, names, opcode, registers in and out, condition
// codes and a short example, written from TrapTable's rows and the
// examples of service_examples.h. The guide holds it between two marker
// lines; `vexal-make reference --update FILE` writes it there again, and a
// test fails when the committed guide and the table have drifted apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexal::make {

inline constexpr std::string_view kReferenceBegin =
    "<!-- The service reference: written by `vexal-make reference --update docs/authoring.md` from the "
    "service table; edit the table, not this. -->\n";
inline constexpr std::string_view kReferenceEnd = "<!-- End of the service reference. -->\n";

// The reference in Markdown, without the markers.
std::string ServiceReference();

// What lies between the markers of `document`, or nothing when it lacks
// them (in that order, each on a line of its own).
std::optional<std::string> ReferenceIn(std::string_view document);

// `document` with the reference between its markers written afresh, or
// nothing when it lacks them.
std::optional<std::string> WithReference(std::string_view document);

}  // namespace vexal::make

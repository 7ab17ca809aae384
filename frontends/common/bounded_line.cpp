#include "bounded_line.h"

namespace vexal::frontends {

bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  bool read_any = false;
  for (int c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
    read_any = true;
    if (c == '\n') return true;
    if (line.size() < limit) line.push_back(static_cast<char>(c));
  }
  // A last line without its end is a line; the stream says it has ended.
  if (read_any) in.clear(in.rdstate() & ~std::ios::failbit);
  return read_any;
}

}  // namespace vexal::frontends

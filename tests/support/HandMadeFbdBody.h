#ifndef QM_TESTS_SUPPORT_HANDMADEFBDBODY_H
#define QM_TESTS_SUPPORT_HANDMADEFBDBODY_H

// An FBD program body put together by hand in the stored order: header text,
// module settings, analog channels, user glyphs, the notes, blocks, wires and
// pins sections as given, then the titles, rules, page columns, the 40
// extended settings and the module words: the whole body of version 3.6, the
// previous generation's, which has every block field and no network tail; or
// of version 3.75 with the network tail the caller types.

#include <support/HandMadeBytes.h>

#include <string>

namespace qm::tests {

struct HandMadeFbdSections {
  HandMadeBytes notes = Empty();
  HandMadeBytes blocks = Empty();
  HandMadeBytes wires = Empty();
  HandMadeBytes pins = Empty();
  int pageRows = 2;
  int model = 0;

  static HandMadeBytes Empty() { return HandMadeBytes().Int(0); }
};

/// Items 1 to 19 with the header and generation word given.
inline HandMadeBytes HandMadeFbdBodyItems(const HandMadeFbdSections& s, const std::string& header, int generation) {
  HandMadeBytes b;
  b.Text(header);
  // Password, page rows, C keep, I/O count, I/O alarm off, model, station,
  // remote I/O mode, M keep off.
  b.Ints({0, s.pageRows, 0, 0, 0, s.model, 1, 1, 0});
  for (int channel = 0; channel < 4; ++channel) b.Ints({100, 0, 0});  // gain, offset, sign
  b.Bytes(40 * 32, 0);                                                 // user glyphs
  b.Append(s.notes.bytes()).Append(s.blocks.bytes()).Append(s.wires.bytes()).Append(s.pins.bytes());
  b.Int(1);  // backlight
  for (int title = 0; title < 6; ++title) b.Fixed(title == 0 ? "Pump station" : "", 1000);
  b.Int(0);  // Z set
  for (int channel = 4; channel < 8; ++channel) b.Ints({100, 0, 0});
  b.Int(0);  // no simulation rules
  b.Int(3);  // page columns
  for (int word = 0; word < 40; ++word) b.Int(word == 0 ? 0 : 1);
  b.Ints({1, 0});           // LCD language, language flag
  b.Ints({0, 0, 0});        // RS485 mode, baud, signed registers
  b.Int(generation);        // generation, as the version says
  b.Ints({0, 0, 0, 0, 0, 0});  // no daylight saving
  b.Int(0);                 // state memory
  return b;
}

inline HandMadeBytes HandMadeFbdBody(const HandMadeFbdSections& s, const std::string& header = "QM3 Ver:3.6") {
  return HandMadeFbdBodyItems(s, header, 1);
}

/// The current generation's body, version 3.75: items 1 to 19, then the
/// network, Modbus and mail section given by hand.
inline HandMadeBytes HandMadeCurrentFbdBody(const HandMadeFbdSections& s, const HandMadeBytes& network) {
  return HandMadeFbdBodyItems(s, "QM3 Ver:3.75", 0).Append(network.bytes());
}

}  // namespace qm::tests

#endif

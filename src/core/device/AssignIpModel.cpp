/*
 * Checks and normalises the MAC and IPv4 texts typed for a relay. Accept passes the MAC to
 * NormaliseMac and then the address to NormaliseIp, and stops at the first one refused. Both
 * normalisers keep no state and report a refusal as an empty optional, so Accept alone changes the
 * members.
 */
#include "AssignIpModel.h"

#include <core/platform/StringTable.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace qm {

namespace {

/// A hex group of any length; nothing above 0xFF (an empty group is 0).
std::optional<int> GroupValue(std::string_view group) {
  unsigned long value = 0;
  for (const char c : group) {
    // Letters must already be upper case, which NormaliseMac sees to: 'B' gives 66 - 65 + 10 = 11.
    value = value * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
    // Testing after each digit keeps value from overflowing on long groups, while leading zeros
    // still pass: "0001" is 1.
    if (value > 0xFF) return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

std::optional<std::string> AssignIpModel::NormaliseMac(std::string_view text) {
  std::string upper;
  for (const char c : text) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!std::isxdigit(static_cast<unsigned char>(u)) && u != '-') return std::nullopt;
    upper += u;
  }
  std::array<int, 6> groups{};
  std::string_view rest = upper;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    std::string_view group = rest;
    if (i + 1 < groups.size()) {
      const std::size_t dash = rest.find('-');
      if (dash == std::string_view::npos) {
        // For "12-34" the first group is 12, the next four find no dash and count 0, and the last
        // takes 34.
        group = {};  // this group counts 0, the text stays for the next ones
      } else {
        group = rest.substr(0, dash);
        rest.remove_prefix(dash + 1);
      }
    }
    const std::optional<int> value = GroupValue(group);
    // The last group is not cut at a dash, and GroupValue can wrap on one: "1-" gives 16 - 10 = 6.
    // Hence the separate search for '-'.
    if (!value || group.find('-') != std::string_view::npos) return std::nullopt;
    groups[i] = *value;
  }
  char out[18];
  std::snprintf(out, sizeof out, "%.2X-%.2X-%.2X-%.2X-%.2X-%.2X", groups[0], groups[1], groups[2],
                groups[3], groups[4], groups[5]);
  return std::string(out);
}

std::optional<std::string> AssignIpModel::NormaliseIp(std::string_view text) {
  std::string out;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int field = 0; field < 4; ++field) {
    if (field > 0) {
      if (at == end || *at != '.') return std::nullopt;
      ++at;
    }
    int value = 0;
    const auto [next, ec] = std::from_chars(at, end, value);
    // The length test refuses "0003", whose value alone would pass.
    if (ec != std::errc() || next - at > 3 || value < 0 || value > 255) return std::nullopt;
    at = next;
    out += (field > 0 ? "." : "") + std::to_string(value);
  }
  return at == end ? std::optional<std::string>(out) : std::nullopt;
}

bool AssignIpModel::Accept(std::string_view mac, std::string_view ip) {
  const std::optional<std::string> normalised = NormaliseMac(mac);
  if (!normalised) {
    m_strError = LoadString(kIllegalMacText);
    return false;
  }
  const std::optional<std::string> address = NormaliseIp(ip);
  if (!address) {
    m_strError = "Illegal IP address!";
    return false;
  }
  // Stored only now that both texts have passed, so a refusal leaves the earlier pair untouched.
  m_strMac = *normalised;
  m_strIp = *address;
  m_strError.clear();
  return true;
}

}  // namespace qm

/*
 * Gathers what Linux tells about the machine from environment variables, /etc/localtime, /proc,
 * /sys and uname. Facts() asks them all afresh on each call, and a source that is absent gives a
 * fallback such as "en", "UTC", an empty string or 0. The vendor id alone is made here and kept in
 * Preferences.
 */
#include "platform/desktop/desktop_device_info.h"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>

#include "engine/io/preferences.h"
#include "engine/io/split.h"
#include "engine/math/random.h"

namespace kelmo {
namespace {

// 256 MiB, in bytes, held against the memory that is available and not against the total.
constexpr int64_t kLowMemory = 256 << 20;

// An unset variable reads as an empty one, since a string_view must not be built from a null
// pointer.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Such as "pt_BR", without its encoding.
std::string_view LocaleName() {
  // In the order of precedence that POSIX gives them; an empty one falls through to the next.
  // "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes "en".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view value = Variable(variable);
    const std::string_view name = value.substr(0, value.find_first_of(".@"));
    if (!name.empty()) return name == "C" || name == "POSIX" ? "en" : name;
  }
  return "en";
}

std::string TimeZone() {
  if (const std::string_view named = Variable("TZ"); !named.empty()) return std::string(named);
  constexpr std::string_view kFolder = "zoneinfo/";
  std::error_code error;
  // A link to /usr/share/zoneinfo/Europe/Berlin gives "Europe/Berlin". With the error code, a
  // missing link does not throw but leaves an empty path, which ends as "UTC".
  const std::string file = std::filesystem::read_symlink("/etc/localtime", error);
  const size_t at = file.find(kFolder);
  return at == std::string::npos ? "UTC" : file.substr(at + kFolder.size());
}

// What the firmware says about the machine, if it says anything.
std::string Firmware(const std::string& field) {
  std::string line;
  std::getline(std::ifstream("/sys/class/dmi/id/" + field), line);
  return line;
}

int64_t AvailableMemory() {
  std::ifstream report("/proc/meminfo");
  std::string word;
  while (report >> word && word != "MemAvailable:") continue;
  // The report counts in kB, hence the shift by 10 below. Without the line the loop above runs to
  // the end of the file, and this stays 0.
  int64_t kibibytes = 0;
  report >> kibibytes;
  return kibibytes << 10;
}

// Made up for this installation, so that it says nothing about the machine.
std::string VendorId() {
  constexpr std::string_view kKey = "vendor_id";
  if (!Preferences::HasKey(kKey)) {
    std::string id;
    for (int part = 0; part < 4; ++part) id += fmt::format("{:04x}", Random::Range(0, 0x10000));
    Preferences::SetString(kKey, id);
  }
  return Preferences::GetString(kKey);
}

}  // namespace

DeviceFacts DesktopDeviceInfo::Facts() const {
  utsname system{};
  uname(&system);
  int kernel = 0;
  // Parsing stops at the first character that is no digit, so "6.8.0" gives 6.
  std::from_chars(std::begin(system.release), std::end(system.release), kernel);
  const std::vector<std::string_view> locale = Split(LocaleName(), '_');
  // Read once, so that the amount and the low-memory flag below agree.
  const int64_t availableMemory = AvailableMemory();

  return {.vendorId = VendorId(),
          .bundleId = "com.vadezazu.kelmo",
          .displayName = "Kelmo",
          .versionName = KELMO_VERSION,
          .versionCode = 1,
          .language = std::string(locale[0]),
          .country = std::string(locale.size() > 1 ? locale[1] : ""),
          .timeZone = TimeZone(),
          .osVersion = kernel,
          .totalMemory = int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE),
          .availableMemory = availableMemory,
          .isLowMemory = availableMemory < kLowMemory,
          .architecture = system.machine,
          .board = system.sysname,
          .manufacturer = Firmware("sys_vendor"),
          .brand = Firmware("product_family"),
          .deviceModel = Firmware("product_name"),
          .deviceName = system.nodename};
}

}  // namespace kelmo

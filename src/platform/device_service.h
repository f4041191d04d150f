#pragma once

namespace kelmo {

// The base of an interface to the device. Making an implementation offers it to the game, for as long as it lives.
template <class Interface>
class DeviceService {
 public:
  DeviceService(const DeviceService&) = delete;
  DeviceService& operator=(const DeviceService&) = delete;

  // Null on a device that does not offer it.
  static Interface* Get() { return static_cast<Interface*>(current); }

 protected:
  DeviceService() { current = this; }
  virtual ~DeviceService() {
    if (current == this) current = nullptr;
  }

 private:
  static inline DeviceService* current = nullptr;
};

}  // namespace kelmo

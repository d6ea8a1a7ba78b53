#include "ImageGroup.h"

namespace qm {

std::string_view ImageGroupName(ImageGroup group) noexcept {
  switch (group) {
    case ImageGroup::Version:
      return "version query";
    case ImageGroup::Grid:
      return "ladder diagram";
    case ImageGroup::Timers:
      return "timers";
    case ImageGroup::Counters:
      return "counters";
    case ImageGroup::Comparators:
      return "analog comparators";
    case ImageGroup::Filters:
      return "filters";
    case ImageGroup::Clocks:
      return "real-time clocks";
    case ImageGroup::Screens:
      return "HMI/Text screens";
    case ImageGroup::AnalogInputs:
      return "analog input settings";
    case ImageGroup::Pwm:
      return "PWM";
    case ImageGroup::IoLink:
      return "I/O link";
    case ImageGroup::Mu:
      return "MU blocks";
    case ImageGroup::Shift:
      return "shift register";
    case ImageGroup::As:
      return "AS blocks";
    case ImageGroup::Md:
      return "MD blocks";
    case ImageGroup::Pid:
      return "PID blocks";
    case ImageGroup::Mx:
      return "MX blocks";
    case ImageGroup::Ar:
      return "AR blocks";
    case ImageGroup::Lg:
      return "LG blocks";
    case ImageGroup::DataRegisters:
      return "data registers";
    case ImageGroup::RegisterValues:
      return "register values";
    case ImageGroup::AnalogOutputs:
      return "analog output values";
    case ImageGroup::NetOutputs:
      return "network output values";
    case ImageGroup::NetIo:
      return "network I/O tables";
    case ImageGroup::Modbus:
      return "MODBUS TCP/IP settings";
    case ImageGroup::Mail:
      return "e-mail account";
    case ImageGroup::LocalAddresses:
      return "local network addresses";
    case ImageGroup::HmiSetting:
      return "HMI setting";
    case ImageGroup::Mv:
      return "MV blocks";
    case ImageGroup::Cv:
      return "CV blocks";
    case ImageGroup::EndOfWrite:
      return "end of program";
    case ImageGroup::Glyphs:
      return "user glyphs";
    case ImageGroup::Password:
      return "password";
    case ImageGroup::Station:
      return "station number";
    case ImageGroup::Settings:
      return "module settings";
    case ImageGroup::FbdBlocks:
      return "function block";
    case ImageGroup::Outputs:
      return "output and marker tables";
  }
  return "image";
}

}  // namespace qm

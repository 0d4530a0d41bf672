#include "app/command_line.h"

#include <ostream>

namespace {

// Takes the value of an option given as "--name VALUE" or "--name=VALUE". Returns false,
// after saying so, when the value is missing.
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
               std::string& value, std::ostream& errors) {
  const std::string& arg = args[i];
  if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) {
    errors << "AsphaltFeudRiders: " << name << " needs a value\n";
    return false;
  }
  value = args[++i];
  return true;
}

bool Names(const std::string& arg, const std::string& name) {
  return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& errors) {
  TCommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.ShowHelp = true;
    } else if (Names(arg, "--result-server")) {
      std::string value;
      if (TakeValue(args, i, "--result-server", value, errors))
        line.ResultServer = value;
      else
        line.Valid = false;
    } else {
      errors << "AsphaltFeudRiders: unknown argument \"" << arg << "\" (see --help)\n";
      line.Valid = false;
    }
  }
  return line;
}

std::string CommandLineHelp() {
  return "Usage: AsphaltFeudRiders [options]\n"
         "\n"
         "Options:\n"
         "  --result-server URL  base address of the result server that receives results\n"
         "                       and shows the online table, such as http://127.0.0.1:8080\n"
         "                       (overrides the environment variable AFR_RESULT_SERVER)\n"
         "  -h, --help           show this text and exit\n";
}

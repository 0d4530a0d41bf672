#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/result_server_address.h"

TEST(ResultServerAddress, OnlyPlainHttpOrHttpsBaseAddressesPass) {
  struct Case {
    const char* text;
    const char* base;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"https://scores.example.org", "https://scores.example.org"},
      {"http://localhost", "http://localhost"},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {"http://my-host.lan:1", "http://my-host.lan:1"},
      {"ftp://127.0.0.1", nullptr},
      {"file:///etc/passwd", nullptr},
      {"127.0.0.1:8080", nullptr},
      {"HTTP://127.0.0.1", nullptr},
      {"http://", nullptr},
      {"http:///", nullptr},
      {"http://127.0.0.1:8080/cgi", nullptr},
      {"http://127.0.0.1:8080?x=1", nullptr},
      {"http://127.0.0.1:8080#top", nullptr},
      {"http://user:pass@127.0.0.1", nullptr},
      {"http://127.0.0.1:0", nullptr},
      {"http://127.0.0.1:65536", nullptr},
      {"http://127.0.0.1:", nullptr},
      {"http://127.0.0.1:80a", nullptr},
      {"http://exa mple.org", nullptr},
      {"http://example.org\n", nullptr},
      {"http://-example.org", nullptr},
      {"http://[::1", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto base = PlainBaseAddress(c.text);
    if (c.base) {
      ASSERT_TRUE(base.has_value()) << c.text;
      EXPECT_EQ(*base, c.base) << c.text;
    } else {
      EXPECT_FALSE(base.has_value()) << c.text << " gave " << base.value_or("");
    }
  }
}

TEST(ResultServerAddress, TheOptionWinsOverTheEnvironmentWhichWinsOverTheDefault) {
  struct Case {
    const char* environment;
    std::optional<std::string> option;
    std::string chosen;
    bool complaint;
  };
  const std::string fallback = kDefaultResultServer;
  const Case cases[] = {
      {nullptr, std::nullopt, fallback, false},
      {"", std::nullopt, fallback, false},
      {"http://10.0.0.5:8080", std::nullopt, "http://10.0.0.5:8080", false},
      {"http://10.0.0.5:8080", "https://scores.example.org/", "https://scores.example.org", false},
      {nullptr, "http://127.0.0.1:9000", "http://127.0.0.1:9000", false},
      {"javascript:alert(1)", std::nullopt, fallback, true},
      {"http://10.0.0.5:8080", "file:///tmp/x", fallback, true},
      {"gopher://x", "http://127.0.0.1:9000", "http://127.0.0.1:9000", false},
  };
  for (const Case& c : cases) {
    std::ostringstream errors;
    EXPECT_EQ(ChooseResultServer(c.environment, c.option, errors), c.chosen);
    EXPECT_EQ(!errors.str().empty(), c.complaint) << errors.str();
    if (c.complaint) {
      EXPECT_NE(errors.str().find(kDefaultResultServer), std::string::npos);
    }
  }
}

TEST(CommandLine, ReadsTheResultServerInBothSpellings) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--result-server", "http://127.0.0.1:8080"},
        std::vector<std::string>{"--result-server=http://127.0.0.1:8080"}}) {
    std::ostringstream errors;
    TCommandLine line = ParseCommandLine(args, errors);
    EXPECT_TRUE(line.Valid);
    EXPECT_FALSE(line.ShowHelp);
    EXPECT_EQ(line.ResultServer, "http://127.0.0.1:8080");
    EXPECT_TRUE(errors.str().empty());
  }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndAMissingValue) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--fullscreen"}, std::vector<std::string>{"--result-server"},
        std::vector<std::string>{"one.afr-replay", "two.afr-replay"},
        std::vector<std::string>{"--replay", "one.afr-replay", "two.afr-replay"}}) {
    std::ostringstream errors;
    TCommandLine line = ParseCommandLine(args, errors);
    EXPECT_FALSE(line.Valid) << args[0];
    EXPECT_FALSE(errors.str().empty());
  }
  std::ostringstream errors;
  TCommandLine none = ParseCommandLine({}, errors);
  EXPECT_TRUE(none.Valid);
  EXPECT_FALSE(none.ResultServer.has_value());
  EXPECT_TRUE(ParseCommandLine({"--help"}, errors).ShowHelp);
  EXPECT_NE(CommandLineHelp().find("--result-server URL"), std::string::npos);
}

TEST(CommandLine, HelpNamesTheProgramAsCalledAndListsEveryOption) {
  EXPECT_EQ(ProgramName("/usr/games/asphalt-feud-riders"), "asphalt-feud-riders");
  EXPECT_EQ(ProgramName("./AsphaltFeudRiders"), "AsphaltFeudRiders");
  EXPECT_EQ(ProgramName(nullptr), "asphalt-feud-riders");
  const std::string help = CommandLineHelp("asphalt-feud-riders");
  EXPECT_EQ(help.rfind("Usage: asphalt-feud-riders ", 0), 0u) << help;
  EXPECT_EQ(help.find("AsphaltFeudRiders"), std::string::npos) << help;
  for (const char* option :
       {"--result-server URL", "--replay FILE", "--verify", "--help", "--version", "FILE"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  std::ostringstream errors;
  ParseCommandLine({"--bogus"}, errors, "afr");
  EXPECT_EQ(errors.str().rfind("afr: ", 0), 0u) << errors.str();
}

TEST(CommandLine, VersionIsReadAndNamesTheGameAndItsVersion) {
  std::ostringstream errors;
  TCommandLine line = ParseCommandLine({"--version"}, errors);
  EXPECT_TRUE(line.Valid);
  EXPECT_TRUE(line.ShowVersion);
  EXPECT_FALSE(line.ShowHelp);
  EXPECT_EQ(VersionText(), "Asphalt Feud Riders 2.0\n");
}

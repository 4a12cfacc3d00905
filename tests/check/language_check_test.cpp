// game.ini's "language": one eSpeak NG has a voice for, else a finding and English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checked_game.h"
#include "speech_synth.h"

namespace {

// The clean game's game.ini with `line` added to its [general] group.
std::string gameIniWith(const std::string& line) {
    return replaced(cleanGame()["game.ini"], "font = \"dejavusans.ttf\"\n", "font = \"dejavusans.ttf\"\n" + line);
}

TEST(LanguageCheck, ALanguageWithoutAVoiceIsAnErrorOnItsLine) {
    if (!speechBuilt()) GTEST_SKIP() << "built without speech";
    struct Case {
        const char* line;
        bool found;
    };
    const std::vector<Case> cases = {
        {"language = \"en\"\n", false},
        {"language = \"de\"\n", false},
        {"language = \"zz-nowhere\"\n", true},
        {"language = \"../en\"\n", true},
        {"language = \"\"\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CheckedGame game(std::map<std::string, std::string>{{"game.ini", gameIniWith(c.line)}});
        int status = -1;
        const std::string report = game.check(status);
        const std::string finding = game.path() + "/game.ini:8: error: language ";
        // One comparison covers both directions: for "en" the finding must be absent, for
        // "zz-nowhere" it must be present.
        EXPECT_EQ(report.find(finding) != std::string::npos, c.found) << report;
        // The fallback to English is looked for only where a finding is due.
        if (c.found) {
            EXPECT_NE(report.find("English is spoken"), std::string::npos) << report;
        }
        EXPECT_EQ(status, c.found ? kCheckErrors : kCheckClean) << report;
    }
}

}  // namespace

/*
 * Reports an error when the settings name a speech language that eSpeak NG does not know.
 */
#include "language_check.h"

#include "speech_synth.h"
#include "text.h"

void checkSpeechLanguage(CheckContext& check, const IniFile& file) {
    const Place at = file.at("general", "language");
    const std::optional<std::string> language = file.textValue("general", "language");
    // Tested first, so that a synthesizer is created only for a written text value in a build with
    // speech.
    if (at.line == 0 || !language || !speechBuilt()) return;
    const SpeechSynth synth;
    if (!synth.ready() || synth.knows(*language)) return;
    check.findings.error(at.file, at.line,
                         "language " + quoted(*language) + " is not a language eSpeak NG speaks: English is spoken");
}

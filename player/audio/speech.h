// Text to speech for the player: the texts a player reads (text boxes, the
// description band, the selected lines of menus and dialogs) spoken with eSpeak
// NG when the setting is on, on a mixer channel of the speech's own. Off by
// default; nothing is started until it is turned on.
#pragma once

#include <functional>
#include <string>

// Turns speaking on or off; off stops what is spoken and ends the speaking thread.
void setSpeechEnabled(bool on);

// Tells whether speaking is on.
bool speechEnabled();

// The language texts are spoken in (game.ini's language, an eSpeak NG language
// name); taken when speaking next starts. `report` receives the line saying an
// unknown language falls back to English.
void setSpeechLanguage(const std::string& language, std::function<void(const std::string&)> report);

// Stops what is spoken and speaks `text` (UTF-8); nothing when speaking is off
// or `text` is empty.
void speakText(const std::string& text);

// Stops what is spoken and queued.
void stopSpeech();

// Ends the speaking thread and frees the speech channel (before the mixer closes).
void shutdownSpeech();

// What was asked of the speech since the player started, for tests.
struct SpeechRecord {
    std::string lastText;  // the last text speakText took
    int texts = 0;         // texts taken
    int stops = 0;         // stops while speaking was on
};

// The record above.
const SpeechRecord& speechRecord();

// The texts queued and not yet taken by the speaking thread (0 when it is off).
size_t speechQueued();

// Waits until the speaking thread finished every queued text (for tests).
void waitForSpeech();

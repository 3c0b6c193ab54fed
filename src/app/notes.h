// notes.h -- the shell's words over the picture: short notes, the paused sign, a dimmed panel of
// lines. All go on the overlay, never into the game's surfaces, so demos and hashes are untouched.
#pragma once

#include <string>
#include <vector>

// How long a note stays.
constexpr int kNoteMs = 1500;

// A note of one or two lines at the bottom of the picture for kNoteMs; a new note replaces it.
void showNote(const std::string& text, const std::string& secondLine = "");
// The "Paused" sign in the middle of the picture, for as long as it is on.
void showPausedSign(bool on);
// With notes off (a setting), neither notes nor the sign show; turning them off takes away what
// shows now.
void setNotesEnabled(bool on);
bool notesEnabled();
// What shows now: the note's lines joined by a newline ("" once it has gone), and the sign.
std::string noteShowing();
bool pausedSignShowing();

// A panel over the whole picture, for a screen of the shell's own (the options screen): the
// picture dimmed, a title, then the lines, each in the game's own face; the highlighted line
// (-1: none) stands out. A hint at the bottom when given. It stays until clearPanel.
struct PanelLine {
    std::string text;
    std::string value;  // shown right-aligned on the same line, when not empty
};
void drawPanel(const std::string& title, const std::vector<PanelLine>& lines, int highlighted,
               const std::string& hint = "");
void clearPanel();

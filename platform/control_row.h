#pragma once
// A control of a form as a row of data: kind, name, client position and size, caption
// and font height in pixels. Window layouts are tables of these rows.

namespace platform {

enum class ControlKind { Button, Label, Edit, UpDown, Image, CheckBox, GroupBox, RadioButton };

// Range of an up-down spinner; it never wraps and never shows thousands separators.
struct SpinRange {
    int minimum = 0;
    int maximum = 100;
    int step = 1;
    int position = 0;
};

// Where a text of its own goes: client rectangle and font height in pixels.
struct TextPlace {
    int x, y, width, height, fontHeight;
};

struct ControlRow {
    ControlKind kind;
    const char* name;
    int x;
    int y;
    int width;  // 0 with height 0: a label sized by its text
    int height;
    const char* caption;
    int fontHeight = 0;      // 0: the form's font
    const char* owner = "";  // UpDown: its edit box; RadioButton: its group box
    SpinRange spin{};        // UpDown only
};

}  // namespace platform

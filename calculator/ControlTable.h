#pragma once
// The calculator window's design: one row per control, in creation order.
// CalculatorWindow walks the table with one creation routine; nothing else
// creates, moves or resizes a control.

#include "CalculatorWindow.h"

#include <array>

enum class ControlKind { GroupBox, Label, CheckBox, RadioButton, PopupMenu, PushButton, Separator, NumVal, Spinner };

// Text sizes in pixels; kPlatformSize is the size of the controls whose design
// leaves the size to the platform, kNoText marks kinds that show no text.
inline constexpr int kNoText = 0;
inline constexpr int kPlatformSize = 12;

enum ControlFlag : unsigned {
    kMultiline = 1u << 0,  // label text wraps, top-aligned
    kHidden = 1u << 1,     // created invisible
    kAgeMask = 1u << 2,    // the "999.9" input mask
};

inline constexpr int kNoIndex = -1;

struct ControlDesign {
    ControlKind kind;
    const char* name;    // objectName; array members get "Name(index)"
    int index;           // array index, kNoIndex for other controls
    const char* parent;  // group box that holds the control, or nullptr
    int left, top, width, height;  // window pixels, whatever the parent
    const char* text;    // caption or text; a pop-up's rows separated by '\r'
    int listIndex;       // selected row of a pop-up
    int textSize;        // pixels, or kNoText
    bool bold;
    int tabIndex;        // keyboard order among the controls of the same parent
    unsigned flags;
    CalculatorWindow::Handler handler;  // Action/Change; nullptr for none or arrays
};

inline constexpr int kControlCount = 120;
extern const std::array<ControlDesign, kControlCount> kControlTable;

// The neutral attribution line at the foot of the window.
extern const char* const kAttributionText;

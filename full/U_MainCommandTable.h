// The full edition's command table: one row per menu command, from which BuildCommands, BuildMenus and
// BuildToolBar make the actions, menus and tool bar.
#pragma once

#include <span>

namespace numlet {

class TfrmMain;

// The menu that holds a command; mmiDemo is the Help menu's demo submenu.
enum class TMenuPlace { File, Edit, Tools, Help, Demo };

// The tile colour of a command's drawn icon (used when the desktop theme has no icon of that name).
enum class TIconTile { FileTile, CalcTile, EditTile, HelpTile, ExitTile };

// A command's icon: the desktop theme's icon of that name, else a tile of that colour showing the glyph.
struct TCommandIcon {
    const char* Name = nullptr;  // nullptr: no icon
    const char* Glyph = "";
    TIconTile Tile = TIconTile::FileTile;
};

struct TCommandRow {
    const char* Name;  // the command's name, "mmiCalculate"; also the action's object name
    TMenuPlace Menu;
    bool SeparatorBefore;  // a separator above the item in its menu
    const char* Caption;   // menu caption with its accelerator, "新建(&N)"
    const char* Shortcut;  // portable key text, "Ctrl+S"; nullptr for none
    const char* Hint;      // tool-button hint, "新建"; the tool tip adds the shortcut. nullptr: the caption
    TCommandIcon Icon;
    int ToolGroup;  // 0: no tool button; buttons run by group, a separator between two groups
    bool EnabledAtStart;
    void (TfrmMain::*Handler)();
};

// In menu order.
std::span<const TCommandRow> MainCommandTable();

}  // namespace numlet

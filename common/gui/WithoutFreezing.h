// Long calculations of the windows: run on a worker thread while the window's events go on.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <vector>

// Texts shorter than this are calculated on the window's thread: they take well under a millisecond.
constexpr qsizetype kLongCalculationText = 20000;

// The document's lines together reach kLongCalculationText.
bool IsLongCalculation(const std::vector<std::string>& lines);

// Runs work on a worker thread and waits for it in a local event loop, so that the windows keep painting
// and can be moved or closed; once the work takes longer than a moment the busy cursor shows until it ends.
// An exception from work is thrown again here.
void RunWithoutFreezing(const std::function<void()>& work);

class QWidget;

// RunWithoutFreezing for a window's command, with running set meanwhile (the command returns at once
// while it is set). False when the window was closed before the work ended: nothing more is shown then.
bool RunForWindow(QWidget* window, bool& running, const std::function<void()>& work);

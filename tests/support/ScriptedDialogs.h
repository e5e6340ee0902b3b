// Test double for TDialogs: records every dialog asked for and answers from queues filled by the test.
#pragma once

#include "common/gui/Dialogs.h"

#include <deque>
#include <vector>

class TScriptedDialogs : public TDialogs {
public:
    struct TAsked {
        QString kind;  // "message", "open", "save", "font" or "color"
        QString title;
        QString text;  // message text, or the file dialog's filter
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString start;  // the file dialog's preselected folder or file; a message box's details
        QString defaultSuffix;
    };

    std::vector<TAsked> asked;
    std::deque<QMessageBox::StandardButton> buttonAnswers;
    std::deque<QString> fileAnswers;      // an empty string answers "cancelled"
    std::deque<QFont> fontAnswers;        // none left: the font dialog is cancelled
    std::deque<QColor> colorAnswers;      // none left: the colour dialog is cancelled
    std::deque<QColor> fontColorAnswers;  // the colour the font dialog gives with a font; none left: unchanged

    // With no answer queued, a message box answers with its default button, else with Cancel/No/OK
    // (whichever it has, in that order), so an unexpected question never saves or destroys anything.
    QMessageBox::StandardButton messageBox(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) override {
        asked.push_back({"message", title, text, icon, buttons, {}, {}});
        if (!buttonAnswers.empty()) {
            const auto answer = buttonAnswers.front();
            buttonAnswers.pop_front();
            return answer;
        }
        if (defaultButton != QMessageBox::NoButton) return defaultButton;
        for (auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
            if (buttons.testFlag(b)) return b;
        return QMessageBox::NoButton;
    }

    // The details are recorded in `start`; the box answers as messageBox does.
    QMessageBox::StandardButton messageBoxWithDetails(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                      const QString& text, const QString& details,
                                                      QMessageBox::StandardButtons buttons) override {
        const auto answer = messageBox(parent, icon, title, text, buttons);
        asked.back().start = details;
        return answer;
    }

    QString openFileName(QWidget*, const QString& title, const QString& start, const QString& filter,
                         const QString& defaultSuffix) override {
        asked.push_back({"open", title, filter, QMessageBox::NoIcon, {}, start, defaultSuffix});
        return nextFile();
    }

    QString saveFileName(QWidget*, const QString& title, const QString& start, const QString& filter,
                         const QString& defaultSuffix) override {
        asked.push_back({"save", title, filter, QMessageBox::NoIcon, {}, start, defaultSuffix});
        return nextFile();
    }

    bool chooseFont(QWidget*, QFont& inOut) override {
        asked.push_back({"font", {}, inOut.toString(), QMessageBox::NoIcon, {}, {}, {}});
        if (fontAnswers.empty()) return false;
        inOut = fontAnswers.front();
        fontAnswers.pop_front();
        return true;
    }

    // Recorded as a "font" dialog, with the preset colour as its `start`.
    bool chooseFontAndColor(QWidget*, QFont& font, QColor& color, const QColor&) override {
        asked.push_back({"font", {}, font.toString(), QMessageBox::NoIcon, {}, color.name(), {}});
        if (fontAnswers.empty()) return false;
        font = fontAnswers.front();
        fontAnswers.pop_front();
        if (!fontColorAnswers.empty()) {
            color = fontColorAnswers.front();
            fontColorAnswers.pop_front();
        }
        return true;
    }

    bool chooseColor(QWidget*, QColor& inOut) override {
        asked.push_back({"color", {}, inOut.name(), QMessageBox::NoIcon, {}, {}, {}});
        if (colorAnswers.empty()) return false;
        inOut = colorAnswers.front();
        colorAnswers.pop_front();
        return true;
    }

    // The message texts asked so far, in order: the usual thing a test compares.
    QStringList messages() const {
        QStringList texts;
        for (const auto& a : asked)
            if (a.kind == "message") texts << a.text;
        return texts;
    }

private:
    QString nextFile() {
        if (fileAnswers.empty()) return {};
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

#pragma once

#include <gtest/gtest.h>
#include <QStringList>
#include <deque>
#include <functional>

#include "editor/core/ShortCutUnit.h"
#include "editor/core/TModalQuestions.h"

// The editor's questions answered from a script: every question asked is recorded, and each
// kind takes the next answer queued for it. A question with no answer queued fails the test
// (and answers Cancel, an empty path or a refusal).
class ScriptedQuestions final : public TModalQuestions {
public:
    QStringList messages;  // every message shown, as "title: text" when there is a title
    QStringList asked;     // the texts of Ask
    QStringList inputs;    // the prompts of Input
    QStringList fileFilters;
    std::deque<TAnswer> answers;
    std::deque<QString> typed;  // answers of Input; an entry "<cancel>" cancels
    std::deque<QString> files;  // answers of the file dialogs; "" cancels
    std::deque<std::function<bool(RPlatform&)>> platformEdits;
    std::deque<std::pair<int, int>> programLists;  // result and index
    std::deque<std::pair<int, int>> replacements;  // from and to; from -1 cancels
    QStringList started;                           // "program @ folder"
    bool startSucceeds = true;
    QStringList documents;
    int beeps = 0;

    void Message(const QString& text, const QString& title) override {
        messages << (title.isEmpty() ? text : title + QStringLiteral(": ") + text);
    }
    TAnswer Ask(const QString& text, const QString& title, bool) override {
        asked << (title + QStringLiteral(": ") + text);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return TAnswer::Cancel;
        }
        const TAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool Input(const QString& title, const QString& prompt, QString& value) override {
        inputs << (title + QStringLiteral(": ") + prompt + QStringLiteral(" [") + value +
                   QStringLiteral("]"));
        if (typed.empty()) {
            ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
            return false;
        }
        const QString t = typed.front();
        typed.pop_front();
        if (t == QStringLiteral("<cancel>")) return false;
        value = t;
        return true;
    }
    QString file(const QString& filter) {
        fileFilters << filter;
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << filter.toStdString();
            return QString();
        }
        const QString f = files.front();
        files.pop_front();
        return f;
    }
    QString OpenFile(const QString& filter, const QString&, const QString&) override { return file(filter); }
    QString SaveFile(const QString& filter, const QString&, const QString&) override { return file(filter); }
    bool EditPlatform(RPlatform& platform) override {
        if (platformEdits.empty()) {
            ADD_FAILURE() << "unexpected platform dialog";
            return false;
        }
        auto edit = platformEdits.front();
        platformEdits.pop_front();
        return edit(platform);
    }
    int ProgramList(const QStringList&, int& index) override {
        if (programLists.empty()) return 0;
        const auto [result, selected] = programLists.front();
        programLists.pop_front();
        index = selected;
        return result;
    }
    bool GridSettings(TGrid&) override { return false; }
    void RenderOrder(TDynamicRenderArray&) override {}
    bool ReplaceWeapon(const QStringList&, const QStringList&, int& from, int& to) override {
        if (replacements.empty()) return false;
        std::tie(from, to) = replacements.front();
        replacements.pop_front();
        return from >= 0;
    }
    std::function<bool(std::vector<TShortCut>&)> shortcutEditor;
    bool EditShortcuts(std::vector<TShortCut>& table) override {
        return shortcutEditor && shortcutEditor(table);
    }
    void Beep() override { ++beeps; }
    QString startError = QStringLiteral("No such file or directory");  // the reason of a failed start
    bool StartProgram(const QString& program, const QString& folder, QString* error) override {
        started << program + QStringLiteral(" @ ") + folder;
        if (!startSucceeds && error) *error = startError;
        return startSucceeds;
    }
    bool documentOpens = true;  // whether a browser shows the documents asked for
    void OpenDocument(const QString& path, std::function<void()> notOpened) override {
        documents << path;
        if (!documentOpens && notOpened) notOpened();
    }
};

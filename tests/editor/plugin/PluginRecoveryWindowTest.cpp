#include "editor/plugin/PluginRecovery.h"

#include "editor/core/VTMapUndoUnit.h"
#include "tests/editor/EditorWindowFixture.h"
#include "tests/editor/MapFixtures.h"

namespace {

using PluginRecoveryWindow = EditorWindow;

// The copy a crashed plug-in left beside the data file is offered at start; Yes opens it as an
// unsaved, untitled map, No keeps the map the command line named. Either way the copy is gone.
TEST_F(PluginRecoveryWindow, TheEditorOffersTheCopyAtStart) {
    const TVTMap left = mapFixtures().front().build();
    TVTMap named;
    named.Name = QStringLiteral("named on the command line");
    const QString namedPath = QString::fromStdString(dir.file("named.vtm"));
    ASSERT_TRUE(named.SaveToFile(namedPath));
    for (const TModalQuestions::TAnswer answer :
         {TModalQuestions::TAnswer::Yes, TModalQuestions::TAnswer::No}) {
        const bool yes = answer == TModalQuestions::TAnswer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        writeDataFile();
        ASSERT_TRUE(left.SaveToFile(TPluginRecovery::PathIn(folder)));
        q.asked.clear();
        q.answers = {answer};
        start({namedPath});
        EXPECT_EQ(q.asked, QStringList({QStringLiteral("Restore map?: ") + TPluginRecovery::Question}));
        EXPECT_EQ(w->Document().Map->SaveToData() == left.SaveToData(), yes);
        EXPECT_EQ(w->Document().Map->Name == named.Name, !yes);
        if (yes) {
            EXPECT_TRUE(w->Document().Undo->Modified) << "closing asks to save it";
            EXPECT_TRUE(w->CurrentFile.isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(TPluginRecovery::PathIn(folder)));
        TearDown();
        w.reset();
    }
}

}  // namespace

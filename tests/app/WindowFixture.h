#pragma once
// A fresh, shown and active main window with a recording platform, for one
// test row.

#include <QApplication>
#include <QTest>

#include "app/Borvik.h"
#include "table/UStringGrid.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/WindowRoutines.h"

struct WindowFixture {
    RecordingPlatform platform;
    TForm1 form{platform};

    WindowFixture() {
        form.show();
        QApplication::setActiveWindow(&form);
        activated = QTest::qWaitForWindowActive(&form);
    }

    template <class T> T* find(const QString& name) { return form.findChild<T*>(name); }

    // The texts of one table column, rows 1 .. RowCount - 1.
    QStringList column(int col) const {
        QStringList texts;
        for (int r = 1; r < control<StringGrid>(form, "StringGrid1")->RowCount(); ++r) {
            texts << control<StringGrid>(form, "StringGrid1")->Cells(col, r);
        }
        return texts;
    }

    // The centre of a table cell in viewport coordinates (row 0 is the header).
    QPoint cellCentre(int col, int row) const {
        StringGrid* grid = control<StringGrid>(form, "StringGrid1");
        return grid->visualRect(grid->model()->index(row - 1, col)).center();
    }

    void clickCell(int col, int row) {
        QTest::mouseClick(control<StringGrid>(form, "StringGrid1")->viewport(), Qt::LeftButton,
                          Qt::NoModifier, cellCentre(col, row));
    }

    bool activated = false;
};

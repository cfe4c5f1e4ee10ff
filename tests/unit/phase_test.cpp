// The phase point of the line.
#include <gtest/gtest.h>

#include "core/evolution.h"
#include "core/tables.h"
#include "core/variant.h"

TEST(PhasePoint, CentreCellLeadsAcrossAndTheLeftCellsDown)
{
    selectVariant(ProgramId::Bench41);
    resetCoreTables();
    int row = -1, column = -1;
    phasePoint(192, row, column);
    EXPECT_EQ(row, 192);  // Y = 0: the bottom of the square
    EXPECT_EQ(column, 0);
    core.cellLine[160] = 2;  // X = 2/4
    core.cellLine[131] = 1;  // Y = 1/4
    phasePoint(192, row, column);
    EXPECT_EQ(column, 96);
    EXPECT_EQ(row, 144);
    core.cellLine[189] = 4;  // undetermined: read as 0
    phasePoint(192, row, column);
    EXPECT_EQ(column, 96);
}

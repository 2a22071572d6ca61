/*
 * mm is the month inside a date and the minutes after hh, so 5 March 2024 at 14:07:09 gives
 * 05/03/24 14:07, every short field padded to two digits.
 */
#include "core/Sellos.h"

#include <gtest/gtest.h>

TEST(Sellos, PatronesDeFechaYHora) {
    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(FmtFechaHora(), "dd/mm/yy hh:mm");
    EXPECT_EQ(FormatearSello(momento, FmtFechaHora()), "05/03/24 14:07");
    EXPECT_EQ(FormatearSello(momento, FmtFecha()) + " " + FormatearSello(momento, FmtHora()), "05/03/24 14:07");
    EXPECT_EQ(FormatearSello(momento, "mm-dd-yyyy hh:mm:ss"), "03-05-2024 14:07:09");
    EXPECT_EQ(FormatearSello(QDateTime(QDate(2009, 11, 30), QTime(0, 5)), FmtFechaHora()), "30/11/09 00:05");
}

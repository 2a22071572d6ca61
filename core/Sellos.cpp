/*
 * Writes dates and times from small patterns. The formatter walks the pattern in runs of one
 * repeated letter, replaces the runs it knows and copies the rest as they are.
 */
#include "core/Sellos.h"

QString FmtFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FmtFecha() { return QStringLiteral("dd/mm/yy"); }
QString FmtHora() { return QStringLiteral("hh:mm"); }

QString FormatearSello(const QDateTime& momento, const QString& patron) {
    QString r;
    bool trasHora = false;  // "mm" right after an hour means minutes
    for (int i = 0; i < patron.size();) {
        const QChar c = patron.at(i).toLower();
        int n = 1;
        while (i + n < patron.size() && patron.at(i + n).toLower() == c) ++n;
        const auto dos = [](int v) { return QString::number(v).rightJustified(2, '0'); };
        if (c == 'd' && n == 2) r += dos(momento.date().day());
        else if (c == 'm' && n == 2) r += trasHora ? dos(momento.time().minute()) : dos(momento.date().month());
        else if (c == 'y' && n == 4) r += QString::number(momento.date().year());
        else if (c == 'y' && n == 2) r += dos(momento.date().year() % 100);
        else if (c == 'h' && n == 2) r += dos(momento.time().hour());
        else if (c == 's' && n == 2) r += dos(momento.time().second());
        else r += patron.mid(i, n);
        // Day, year and hour runs decide what the next "mm" means; separators and other runs leave
        // it unchanged. In "dd/mm/yy hh:mm" the first "mm" follows a day and gives the month,
        // while the second follows "hh:" and gives the minutes.
        if (c == 'h' || c == 'd' || c == 'y') trasHora = c == 'h';
        i += n;
    }
    return r;
}

QString SelloAhora() { return FormatearSello(QDateTime::currentDateTime(), FmtFechaHora()); }

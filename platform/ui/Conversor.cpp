/*
 * Stateless conversions between field values, typed text and the forms the program keeps and
 * shows, with a few window and message helpers. ANumero is the base of the numeric side, and
 * AEntero rounds what it returns. SinNulo goes the other way, choosing a text form by the
 * variant's type and trying two cheap integer routes for a double before the general one.
 * ElegirFecha and MostrarError show a dialog and return its answer.
 */
#include "platform/ui/Conversor.h"

#include "platform/ui/DialogoFecha.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QScreen>
#include <QWidget>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

// The negative case is handled apart because QString::left returns the whole text for a negative
// count.
QString Conversor::Recortar(const QString& texto, int maximo) const {
    return maximo < 0 ? QString() : texto.left(maximo);
}

// Blanks go first, then the sign, then the run of digits and separators; the decimal sign is
// chosen from that run and the rest dropped. "-1.234,56" has its comma last, so it becomes
// "1234.56" and returns -1234.56.
double Conversor::ANumero(const QString& texto) const {
    QString t;
    for (QChar c : texto) {
        if (!c.isSpace()) t.append(c);
    }
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    // The run of digits and separators that makes up the number.
    QString cuerpo;
    while (i < t.size() && ((t[i].isDigit() && t[i].unicode() < 128) || t[i] == '.' || t[i] == ',')) {
        cuerpo.append(t[i++]);
    }
    static const QRegularExpression digito("[0-9]");
    if (!cuerpo.contains(digito)) return 0.0;
    const int ultimoPunto = cuerpo.lastIndexOf('.');
    const int ultimaComa = cuerpo.lastIndexOf(',');
    // Left null, this means that the number has no decimal sign, and the loop below drops every
    // separator.
    QChar decimal;
    if (ultimoPunto >= 0 && ultimaComa >= 0) {
        decimal = ultimoPunto > ultimaComa ? QChar('.') : QChar(',');
    } else if (ultimaComa >= 0) {
        // Two or more commas can only group: "1,5" gives 1.5 and "1,234,567" gives 1234567.
        decimal = cuerpo.count(',') == 1 ? QChar(',') : QChar();
    } else if (ultimoPunto >= 0) {
        static const QRegularExpression grupos("^\\d{1,3}(\\.\\d{3})+$");
        // Both tests are needed: "1.234" has one point and stays 1.234, while "1.2.3" has two but
        // no groups of three, so it reads as 1.2.
        const bool miles = cuerpo.count('.') > 1 && grupos.match(cuerpo).hasMatch();
        decimal = miles ? QChar() : QChar('.');
    }
    QString limpio;
    bool vistoDecimal = false;
    for (QChar c : cuerpo) {
        if (c.isDigit()) limpio.append(c);
        else if (!decimal.isNull() && c == decimal && !vistoDecimal) {
            limpio.append('.');
            vistoDecimal = true;
        } else if (!decimal.isNull() && c == decimal) {
            break;  // a second decimal point ends the number
        }
    }
    bool ok = false;
    double v = limpio.toDouble(&ok);
    // A run of digits too long for a double ends here as 0 rather than as infinity.
    if (!ok || !std::isfinite(v)) return 0.0;
    v = vb::Round(v, 4);
    return negativo ? -v : v;
}

qint32 Conversor::AEntero(const QString& texto) const {
    try {
        // CLng raises an error beyond 32 bits, which the catch turns into 0. Halves go to the even
        // number: "2,5" gives 2 and "3,5" gives 4.
        return vb::CLng(ANumero(texto));
    } catch (const vb::ErrorVB&) {
        return 0;
    }
}

namespace {

// A number of hundredths (hours, amounts) written as the general form with 15
// figures writes it, at a fraction of its cost (a long list holds hundreds of
// thousands): the double nearest to n/100, n under 15 figures, reads as n/100
// with its trailing zeros dropped. None for a number that is not one.
std::optional<QString> enCentesimas(double d) {
    // Written as a negated "less than" so that NaN, which fails every comparison, is turned away
    // too.
    if (!(std::fabs(d) < 1e13)) return std::nullopt;
    const qint64 n = qint64(std::round(d * 100));
    // Dividing back proves that the double is exactly that of n/100: 0.125 rounds to n = 13, and
    // 0.13 differs, so it is left to the general form.
    if (n == 0 || double(n) / 100 != d) return std::nullopt;
    // Filled from the end backwards; 15 digits, the point and the sign take 17 places at most.
    char16_t letras[20];
    char16_t* fin = letras + std::size(letras);
    char16_t* p = fin;
    quint64 resto = quint64(n < 0 ? -n : n);
    const int centesimas = int(resto % 100);
    resto /= 100;
    // 12.5 has 50 hundredths: the final 0 is skipped and ".5" written. 12.05 has 5, and both
    // digits are kept.
    if (centesimas != 0) {
        if (centesimas % 10 != 0) *--p = char16_t(u'0' + centesimas % 10);
        *--p = char16_t(u'0' + centesimas / 10);
        *--p = u'.';
    }
    // Runs at least once, so that 0.25 gets the 0 before its point.
    do {
        *--p = char16_t(u'0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    if (n < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), fin - p);
}

}  // namespace

QString Conversor::SinNulo(const QVariant& valor) const {
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return vb::TextoFecha(valor.toDateTime());
    case QMetaType::QDate: return valor.toDate().toString("dd/MM/yyyy");
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    // Written as the variant writes them, without its general conversion.
    case QMetaType::Int: return QString::number(valor.toInt());
    case QMetaType::LongLong: return QString::number(valor.toLongLong());
    case QMetaType::Double: {
        const double d = valor.toDouble();
        // A whole number under 15 figures reads the same written as one, at a
        // fraction of the cost of the general form (a page holds thousands).
        if (std::fabs(d) < 1e15 && d == std::trunc(d) && !(d == 0 && std::signbit(d))) return QString::number(qint64(d));
        if (auto centesimas = enCentesimas(d)) return *std::move(centesimas);
        // Reached by longer fractions, very large values, infinities, NaN and negative zero.
        return QString::number(d, 'g', 15);
    }
    default: return valor.toString();
    }
}

// Each argument is removed as a whole string, letter case included, and a later one works on what
// the earlier ones left.
QString Conversor::QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2,
                                    const QString& c3) const {
    QString r = texto;
    for (const QString& c : {c1, c2, c3}) {
        if (!c.isEmpty()) r.remove(c);
    }
    return r;
}

// Blanks on both sides are dropped before measuring, so a code already padded to another width is
// aligned afresh.
QString Conversor::AjustarCodigo(const QString& codigo, int ancho) const {
    const QString t = codigo.trimmed();
    if (t.size() >= ancho) return t;
    return QString(ancho - t.size(), ' ') + t;
}

QString Conversor::ConBarra(const QString& carpeta) const {
    QString c = carpeta;
    QChar barra = QDir::separator();
    // A backslash wins in a path that mixes both separators.
    if (c.contains('\\')) barra = '\\';
    else if (c.contains('/')) barra = '/';
    while (c.size() > 1 && (c.endsWith('\\') || c.endsWith('/'))) c.chop(1);
    // The loop above stops at one character, so a root such as "/" is returned as it is and not
    // doubled.
    if (c == "\\" || c == "/") return c;
    return c + barra;
}

QString Conversor::NormalizarTexto(const QString& texto) const {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        // Characters are dropped, not replaced by a blank: "a", a tab and "b" give "ab".
        if (c.category() != QChar::Other_Control && c != QChar::ByteOrderMark) r.append(c);
    }
    return r;
}

QString Conversor::ElegirFecha() const {
    DialogoFecha dialogo;
    Mensajes::MostrarModal(&dialogo);
    return dialogo.fechaElegida();
}

void Conversor::PrepararFormulario(QWidget* ventana, int) const {
    if (!ventana || ventana->parentWidget()) return;
    const QScreen* pantalla = ventana->screen();
    if (!pantalla) return;
    QRect marco = ventana->frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana->move(marco.topLeft());
}

// Qt keeps override cursors as a stack, so one restore would uncover only the cursor set before.
void Conversor::PunteroMouse(int) const {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// For "C:\datos\a.b.txt" the results are "C:\datos", "a.b.txt", "txt" and 3. The outputs are
// written while `ruta` is still being read, so none of them may be the same variable as `ruta`.
void Conversor::PartesRuta(const QString& ruta, QString& carpeta, QString& archivo, QString& extension,
                           int& cantidad) const {
    const qsizetype barra = std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'));
    carpeta = barra < 0 ? QString() : ruta.left(barra);
    // A file directly under the root keeps the separator as its folder, to tell it from a path
    // without a folder.
    if (barra == 0) carpeta = ruta.left(1);
    archivo = ruta.mid(barra + 1);
    const qsizetype punto = archivo.lastIndexOf(u'.');
    extension = punto < 0 ? QString() : archivo.mid(punto + 1);
    cantidad = int(QString(ruta).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts).size());
}

bool Conversor::EnLista(const QString& valor, const QStringList& valores) const { return valores.contains(valor); }

int Conversor::MostrarError(const vb::ErrorVB& error, const QString& rutina) const {
    return MostrarError(error.Number, error.Description, rutina);
}

int Conversor::MostrarError(long numero, const QString& descripcion, const QString& rutina) const {
    // The number is filled in first, so a "%1" inside the description is not taken for a
    // placeholder.
    QString texto = QStringLiteral("Error %1: %2").arg(numero).arg(descripcion);
    if (!rutina.isEmpty()) texto += QStringLiteral("\nRutina: ") + rutina;
    return Mensajes::MsgBox(texto, Estilo::vbAbortRetryIgnore + Estilo::vbCritical, QStringLiteral("Error"));
}

// The address-file readers on any bytes: a CSV/text file, an Excel .xls
// workbook (freexl, in the reader process), a dBase table (shapelib) or an
// Access file (mdbtools), chosen by the input's first byte, the rest being the
// file. The source is opened, listed and every table read to its end, every
// field of every record: a file that cannot be read must give an error, never
// a crash, a hang or unbounded memory here. The workbook reader may crash: it
// is a process of its own, run under limits shorter than the fuzzer's.

#include "platform/db/ConexionFuente.h"
#include "platform/db/LibroAislado.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>

namespace {

struct Clase {
    const char* carpeta;
    const char* archivo;
    const char* cadena;  // %1: the file (Excel, Access) or the folder (text, dBase)
    bool porCarpeta;
};

constexpr Clase kClases[] = {
    {"texto", "datos.csv", "DRIVER={Microsoft Text Driver (*.txt; *.csv)};DBQ=%1;", true},
    {"excel", "libro.xls", "Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=%1;", false},
    {"dbase", "tabla.dbf", "Provider=vfpoledb.1;Data Source=%1;Collating Sequence=general", true},
    {"access", "base.mdb", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=;", false},
};

// Tables read per input: a workbook may list many sheets.
constexpr int kTablas = 4;

// Kinds left out of a run (ORV_FUZZ_SIN=excel,access), to spend it on the others.
bool omitida(const Clase& clase) {
    static const QStringList omitidas = qEnvironmentVariable("ORV_FUZZ_SIN").split(u',', Qt::SkipEmptyParts);
    return omitidas.contains(QString::fromLatin1(clase.carpeta));
}

const QTemporaryDir& carpetaTemporal() {
    static const QTemporaryDir carpeta;
    return carpeta;
}

void leerTodo(ConexionFuente& cn) {
    QStringList tablas;
    RecordsetFuente esquema = cn.OpenSchema(20);
    for (; !esquema.EOF() && tablas.size() < kTablas; esquema.MoveNext())
        tablas << esquema.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
    esquema.Close();
    for (QString tabla : std::as_const(tablas)) {
        RecordsetFuente rs;
        try {
            rs.Open(QStringLiteral("SELECT * FROM [") + tabla.replace(u']', QStringLiteral("]]")) + u']', cn);
        } catch (const vb::ErrorVB&) {
            continue;
        }
        for (; !rs.EOF(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i) {
                rs.Fields(i).Name();
                rs.Fields(i).Value();
            }
        rs.Close();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    const Clase& clase = kClases[datos[0] % std::size(kClases)];
    if (omitida(clase)) return 0;
    // A hung reader is killed well within the second an input may take.
    limitesLectorLibro() = LimitesProceso{512, 400, qint64(64) << 20};
    const QString carpeta = carpetaTemporal().filePath(QString::fromLatin1(clase.carpeta));
    QDir().mkpath(carpeta);
    const QString ruta = QDir(carpeta).filePath(QString::fromLatin1(clase.archivo));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    archivo.write(reinterpret_cast<const char*>(datos + 1), qint64(largo - 1));
    archivo.close();

    ConexionFuente cn;
    cn.Open(QString::fromLatin1(clase.cadena).arg(clase.porCarpeta ? carpeta + u'/' : ruta));
    if (cn.State() != 1) return 0;
    try {
        leerTodo(cn);
    } catch (const vb::ErrorVB&) {
    }
    cn.Close();
    return 0;
}

#pragma once
// Pages opened in headless Chromium, served by a local web server that also
// stands in for the map service (tests/data/mapas): the calls the page made,
// as the stub recorded them, and a screenshot.

#include "tests/support/Entorno.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

class NavegadorConStub {
public:
    // Serves `carpeta`; the map service's addresses are base().
    explicit NavegadorConStub(const QString& carpeta) : carpeta_(carpeta) {
        servidor_.start(QStringLiteral("/usr/bin/python3"),
                        {rutaFuente(QStringLiteral("tests/data/mapas/servidor.py")), carpeta});
        if (servidor_.waitForReadyRead(20000)) puerto_ = QString::fromLatin1(servidor_.readLine()).trimmed().toInt();
    }
    ~NavegadorConStub() {
        servidor_.kill();
        servidor_.waitForFinished(5000);
    }

    static QString programa() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }
    bool listo() const { return puerto_ > 0 && !programa().isEmpty(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }

    // Opens the page (a file of the served folder) and returns every recorded
    // call; texto() then gives the texts the page wrote.
    QJsonArray llamadas(const QString& pagina) {
        const QString dom = ejecutar({QStringLiteral("--dump-dom"), url(pagina)});
        textos_ = QJsonDocument::fromJson(atributo(dom, QStringLiteral("data-t"))).object();
        return QJsonDocument::fromJson(atributo(dom, QStringLiteral("data-r"))).array();
    }
    // The text of the element `id` ("fileDisplayArea", "resultados", "getDistance") at the end.
    QString texto(const QString& id) const { return textos_.value(id).toString(); }
    // The calls named `nombre`, each without its name.
    static QList<QJsonArray> de(const QJsonArray& todas, const QString& nombre) {
        QList<QJsonArray> r;
        for (const QJsonValue& v : todas) {
            QJsonArray a = v.toArray();
            if (a.first().toString() != nombre) continue;
            a.removeFirst();
            r << a;
        }
        return r;
    }
    void fotografiar(const QString& pagina, const QString& png) {
        ejecutar({QStringLiteral("--screenshot=") + png, QStringLiteral("--window-size=1280,900"), url(pagina)});
    }

private:
    static QByteArray atributo(const QString& dom, const QString& nombre) {
        const QRegularExpression re(QStringLiteral("id=\"registro-stub\"[^>]* ") + nombre + QStringLiteral("=\"([^\"]*)\""));
        const auto m = re.match(dom);
        return m.hasMatch() ? QUrl::fromPercentEncoding(m.captured(1).toLatin1()).toUtf8() : QByteArray();
    }
    QString url(const QString& pagina) const { return base() + QLatin1Char('/') + pagina; }
    QString ejecutar(QStringList argumentos) {
        argumentos.prepend(QStringLiteral("--virtual-time-budget=5000"));
        argumentos.prepend(QStringLiteral("--user-data-dir=") + QDir(carpeta_).filePath(QStringLiteral(".chromium")));
        for (const char* a : {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars"})
            argumentos.prepend(QString::fromLatin1(a));
        QProcess chromium;
        chromium.start(programa(), argumentos);
        chromium.waitForFinished(90000);
        return QString::fromUtf8(chromium.readAllStandardOutput());
    }

    QString carpeta_;
    QProcess servidor_;
    int puerto_ = 0;
    QJsonObject textos_;
};

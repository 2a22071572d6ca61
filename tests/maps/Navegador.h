#pragma once
// Pages opened in headless Chromium, served by a local web server that also
// stands in for the map services (tests/data/mapas): the calls the page made,
// as the stub recorded them, the requests the services saw, the page's
// elements at the end, and a screenshot.

#include "platform/Ajustes.h"
#include "tests/support/Entorno.h"

#include <QFile>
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
    // Points the map settings at the stand-in.
    void apuntarServicios() const {
        Ajustes::fijar(QStringLiteral("MapaTeselas"), base() + QStringLiteral("/teselas/{z}/{x}/{y}.png"));
        Ajustes::fijar(QStringLiteral("MapaGeocodificador"), base() + QStringLiteral("/geo"));
        Ajustes::fijar(QStringLiteral("MapaRutas"), base() + QStringLiteral("/osrm"));
    }
    // What the services answer: places by address, statuses by address, a failed route.
    void servicio(const QJsonObject& datos) const {
        QFile f(QDir(carpeta_).filePath(QStringLiteral("servicio.json")));
        if (f.open(QIODevice::WriteOnly)) f.write(QJsonDocument(datos).toJson());
    }
    // The requests the services saw, in order: {clase, ruta, referer, ...}.
    QList<QJsonObject> pedidos() const {
        QList<QJsonObject> r;
        QFile f(QDir(carpeta_).filePath(QStringLiteral("pedidos.log")));
        if (!f.open(QIODevice::ReadOnly)) return r;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) r << QJsonDocument::fromJson(l).object();
        return r;
    }
    // How many elements of the page at the end carry the class.
    int elementos(const QString& clase) const {
        const QRegularExpression re(QStringLiteral("class=\"([^\"]* )?") + clase + QStringLiteral("[ \"]"));
        int n = 0;
        for (auto i = re.globalMatch(dom_); i.hasNext(); i.next()) ++n;
        return n;
    }

    // Opens the page (a file of the served folder) and returns every recorded
    // call; texto() then gives the texts the page wrote.
    QJsonArray llamadas(const QString& pagina) {
        dom_ = ejecutar({QStringLiteral("--dump-dom"), url(pagina)});
        textos_ = QJsonDocument::fromJson(atributo(dom_, QStringLiteral("data-t"))).object();
        return QJsonDocument::fromJson(atributo(dom_, QStringLiteral("data-r"))).array();
    }
    // The text of the element `id` ("fileDisplayArea", "resultados", "getDistance",
    // "direcciones", "progresoMapas") at the end.
    QString texto(const QString& id) const { return textos_.value(id).toString(); }
    const QJsonObject& textos() const { return textos_; }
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
    void fotografiar(const QString& pagina, const QString& png, int alto = 900) {
        ejecutar({QStringLiteral("--screenshot=") + png, QStringLiteral("--window-size=1280,%1").arg(alto), url(pagina)});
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
    QString dom_;
};

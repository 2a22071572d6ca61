#pragma once
// Other copies of the program on the test's database file: the helper
// executable started as separate processes, side by side, each bounded in time.

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class Copias {
public:
    // Starts one copy with the arguments after the file's path.
    void iniciar(const QString& archivo, const QStringList& argumentos) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ORV_AYUDANTE), QStringList{archivo} + argumentos);
        ASSERT_TRUE(p->waitForStarted(10000)) << p->errorString().toStdString();
        procesos_.push_back(std::move(p));
    }
    // Waits for every copy, killing any still running after `segundos`; each
    // must end by itself with code 0. The boxes they showed, "title|text".
    QStringList esperar(int segundos) {
        QStringList cajas;
        for (auto& p : procesos_) {
            const bool termino = p->waitForFinished(segundos * 1000);
            if (!termino) {
                p->kill();
                p->waitForFinished();
            }
            EXPECT_TRUE(termino) << "una copia no terminó en " << segundos << " s";
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
            for (const QString& linea : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
                if (linea.startsWith(QLatin1String("CAJA|"))) cajas << linea.mid(5);
        }
        procesos_.clear();
        return cajas;
    }
    // The first copy, killed at once (SIGKILL) and reaped.
    void matarPrimera() {
        procesos_.front()->kill();
        procesos_.front()->waitForFinished();
        procesos_.erase(procesos_.begin());
    }
    bool primeraCorriendo() const { return procesos_.front()->state() == QProcess::Running; }

private:
    std::vector<std::unique_ptr<QProcess>> procesos_;
};

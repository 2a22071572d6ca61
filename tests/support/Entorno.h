#pragma once
// Shared pieces of the test harness: a fixture with its own temporary folder and
// the scripted message boxes, and helpers to reach the source tree's fixtures.

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test gets a fresh temporary folder (also the process's TMPDIR and the
// program folder), an empty message queue, and a check that every queued
// answer was used.
class PruebaConCarpeta : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString ruta(const QString& nombre) const;  // a path inside the folder
    QTemporaryDir carpeta;
};

// A file under the source tree (tests/data/… or db/…).
QString rutaFuente(const QString& relativa);

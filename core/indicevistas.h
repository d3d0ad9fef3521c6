#pragma once

// A small open-addressing index from one or two text views to an int, for codes looked up
// once per reply line. QHash pays a call for the hash, one for the node search and one for
// each comparison; codes of a few characters are hashed and compared here inline.

#include <QStringView>
#include <QVector>

#include <cstdint>

class IndiceVistas {
public:
    // Keys are views: the text they look at must outlive the index.
    void vaciar()
    {
        ranuras_.clear();
        cuantos_ = 0;
    }

    // The value stored under the key; `otra` is the second part of a two-part key.
    int valor(QStringView clave, QStringView otra = {}) const
    {
        if (ranuras_.isEmpty())
            return -1;
        const quint32 h = dispersion(clave, otra);
        const int mascara = ranuras_.size() - 1;
        for (int i = int(h) & mascara;; i = (i + 1) & mascara) {
            const Ranura& r = ranuras_.at(i);
            if (r.valor < 0)
                return -1;
            if (r.dispersion == h && iguales(r.clave, clave) && iguales(r.otra, otra))
                return r.valor;
        }
    }

    // Stores `valor` (0 or more) under the key, replacing what was there.
    void poner(QStringView clave, QStringView otra, int valor)
    {
        if ((cuantos_ + 1) * 2 > ranuras_.size())
            crecer();
        const quint32 h = dispersion(clave, otra);
        const int mascara = ranuras_.size() - 1;
        for (int i = int(h) & mascara;; i = (i + 1) & mascara) {
            Ranura& r = ranuras_[i];
            if (r.valor < 0) {
                r = {clave, otra, h, valor};
                ++cuantos_;
                return;
            }
            if (r.dispersion == h && iguales(r.clave, clave) && iguales(r.otra, otra)) {
                r.valor = valor;
                return;
            }
        }
    }

private:
    struct Ranura {
        QStringView clave;
        QStringView otra;
        quint32 dispersion = 0;
        int valor = -1;
    };

    static bool iguales(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a.utf16()[i] != b.utf16()[i])
                return false;
        return true;
    }

    // FNV-1a over both parts, with their lengths so that ("ab", "c") differs from ("a", "bc").
    static quint32 dispersion(QStringView clave, QStringView otra)
    {
        quint32 h = 2166136261u;
        auto mezclar = [&h](quint32 v) { h = (h ^ v) * 16777619u; };
        for (qsizetype i = 0; i < clave.size(); ++i)
            mezclar(clave.utf16()[i]);
        mezclar(quint32(clave.size()) | 0x10000u);
        for (qsizetype i = 0; i < otra.size(); ++i)
            mezclar(otra.utf16()[i]);
        return h ^ (h >> 15);
    }

    void crecer()
    {
        const QVector<Ranura> viejas = ranuras_;
        ranuras_ = QVector<Ranura>(qMax(16, viejas.size() * 2));
        cuantos_ = 0;
        for (const Ranura& r : viejas)
            if (r.valor >= 0)
                poner(r.clave, r.otra, r.valor);
    }

    QVector<Ranura> ranuras_;
    int cuantos_ = 0;
};

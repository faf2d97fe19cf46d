#pragma once
// DXF drawings read by an independent reader (python3-ezdxf): each must be read
// and audited with no error and nothing to fix, and hold exactly the LINEs expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cam/AiutoCamma.h"
#include "platform/runtime/Numeri.h"

namespace prova {

// One LINE as the drawing writes it: the texts of its six coordinates.
struct Linea {
    std::string sx, sy, sz, ex, ey, ez;
};

inline double NumeroDiLinea(const std::string& testo) { return std::strtod(testo.c_str(), nullptr); }

// What ezdxf reads in each drawing: no error while recovering it, no error and
// nothing to fix when auditing it, and exactly the LINEs expected.
inline void ControllaConEzdxf(const std::vector<std::pair<std::string, std::vector<Linea>>>& disegni) {
    std::string comando = "/usr/bin/python3 '" + FixtureCamma("leggi_dxf_con_ezdxf.py") + "'";
    for (const auto& d : disegni) comando += " '" + d.first + "'";
    auto righe = DividiRighe(Esegui(comando + " 2>&1"));
    std::size_t r = 0;
    for (const auto& [dxf, attese] : disegni) {
        SCOPED_TRACE(dxf);
        ASSERT_LT(r + 2, righe.size() + 1) << "ezdxf said too little";
        ASSERT_EQ(righe[r++], "FILE|" + dxf);
        EXPECT_EQ(righe[r++], "RECOVER|0");
        EXPECT_EQ(righe[r++], "AUDIT|0|0");
        std::vector<std::vector<std::string>> linee;
        for (; r < righe.size() && righe[r].rfind("FILE|", 0) != 0; ++r) {
            EXPECT_EQ(righe[r].rfind("LINE|", 0), 0u) << righe[r];
            std::vector<std::string> campi;
            std::stringstream in(righe[r]);
            for (std::string c; std::getline(in, c, '|');) campi.push_back(c);
            linee.push_back(campi);
        }
        ASSERT_EQ(linee.size(), attese.size());
        for (std::size_t i = 0; i < attese.size(); ++i) {
            SCOPED_TRACE("LINE " + std::to_string(i));
            ASSERT_EQ(linee[i].size(), 8u);
            EXPECT_EQ(runtime::NumeroDaTesto(linee[i][1]), 22.0 + double(i));
            const std::string* attesi[] = {&attese[i].sx, &attese[i].sy, &attese[i].sz,
                                           &attese[i].ex, &attese[i].ey, &attese[i].ez};
            for (int k = 0; k < 6; ++k) EXPECT_EQ(NumeroDiLinea(linee[i][2 + k]), NumeroDiLinea(*attesi[k])) << k;
        }
    }
}

// One LINE as ezdxf reads it, in numbers.
struct LineaLetta {
    double sx = 0, sy = 0, ex = 0, ey = 0;
};

// The LINEs of a drawing as ezdxf reads them, after checking that it reads and
// audits clean.
inline std::vector<LineaLetta> LineeDaEzdxf(const std::string& dxf) {
    auto righe = DividiRighe(Esegui("/usr/bin/python3 '" + FixtureCamma("leggi_dxf_con_ezdxf.py") + "' '" + dxf +
                                    "' 2>&1"));
    std::vector<LineaLetta> linee;
    EXPECT_GE(righe.size(), 3u) << dxf;
    if (righe.size() < 3) return linee;
    EXPECT_EQ(righe[0], "FILE|" + dxf);
    EXPECT_EQ(righe[1], "RECOVER|0");
    EXPECT_EQ(righe[2], "AUDIT|0|0");
    for (std::size_t r = 3; r < righe.size(); ++r) {
        std::vector<std::string> campi;
        std::stringstream in(righe[r]);
        for (std::string c; std::getline(in, c, '|');) campi.push_back(c);
        EXPECT_EQ(campi.size(), 8u) << righe[r];
        if (campi.size() != 8 || campi[0] != "LINE") continue;
        linee.push_back({NumeroDiLinea(campi[2]), NumeroDiLinea(campi[3]), NumeroDiLinea(campi[5]),
                         NumeroDiLinea(campi[6])});
    }
    return linee;
}

// Every LINE lies on the track, an open chain of points in order: it runs forward
// from one point of the track to a later one, every point between them lies on it
// (a dwell thinned to its two ends), and the next LINE starts where it ended.
// A line back to the start, or to a point off the track, fails.
inline void LineeSulTracciato(const std::vector<LineaLetta>& linee, const std::vector<std::pair<double, double>>& tracciato,
                              double tolleranza = 1e-6) {
    auto uguali = [&](double a, double b) { return std::fabs(a - b) <= tolleranza * std::max(1.0, std::fabs(b)); };
    std::size_t i = 0;
    for (std::size_t n = 0; n < linee.size(); ++n) {
        SCOPED_TRACE("LINE " + std::to_string(n));
        const LineaLetta& l = linee[n];
        while (i < tracciato.size() && !(uguali(l.sx, tracciato[i].first) && uguali(l.sy, tracciato[i].second))) ++i;
        ASSERT_LT(i, tracciato.size()) << "starts off the track at (" << l.sx << ", " << l.sy << ")";
        std::size_t j = i + 1;
        while (j < tracciato.size() && !(uguali(l.ex, tracciato[j].first) && uguali(l.ey, tracciato[j].second))) ++j;
        ASSERT_LT(j, tracciato.size()) << "from (" << l.sx << ", " << l.sy << ") to (" << l.ex << ", " << l.ey
                                       << "): not a later point of the track";
        for (std::size_t k = i + 1; k < j; ++k) {
            const double t = (tracciato[k].first - l.sx) / (l.ex - l.sx);
            EXPECT_TRUE(t > 0 && t < 1) << "point " << k << " of the track is not between the ends";
            EXPECT_NEAR(tracciato[k].second, l.sy + t * (l.ey - l.sy), tolleranza * 100) << "point " << k;
        }
        i = j;
    }
}

} // namespace prova

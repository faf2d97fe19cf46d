#pragma once
// DXF drawings read by an independent reader (python3-ezdxf): each must be read
// and audited with no error and nothing to fix, and hold exactly the LINEs expected.
#include <gtest/gtest.h>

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

} // namespace prova

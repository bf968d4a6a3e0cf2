// Frequency characteristics of the motions in the selected points: one page per point with the
// absolute motions and the vertical relative motion of every wave frequency, and the same rows
// in the data file.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "hull/geometry.h"
#include "input/hullform.h"
#include "input/inputdata.h"
#include "motions/response_common.h"
#include "motions/responses.h"
#include "motions/waveloads.h"
#include "statistics/seastates.h"

namespace korvan {

void PRTSEL(const HullForm &hf, const InputData &inp, const SeaStates &sea, const Geometry &,
            const WaveLoads &wl, const PointMotions &sel, int IV, int IWD, textio::Listing &list,
            std::ostream &dat) {
  if (inp.KPR(4) == 0 || inp.NPTS <= 0)
    return;
  std::ostream &out = *list.out;
  // The row formats, parsed once for all rows.
  const textio::Format kRow("(' ',A18,4(F9.3,F6.1))");
  const textio::Format kLine("(11(SP,1PE10.3,0P,SS,',':))");
  const bool lambda = inp.KOMEG == 2;
  const std::int32_t dir = static_cast<std::int32_t>(std::lround(inp.WAVDIR(IWD)));

  for (int J = 1; J <= inp.NPTS; ++J) {
    list.number_page();
    const std::initializer_list<textio::Value> title{std::string_view(list.HEADER),
                                                     inp.VK(IV),
                                                     dir,
                                                     static_cast<std::int32_t>(J),
                                                     inp.PTSXYZ(J, 1),
                                                     inp.PTSXYZ(J, 2),
                                                     inp.PTSXYZ(J, 3)};
    if (lambda) {
      static const textio::Format kTitleLambda(
          "(/,'1',A129,//,' FREQUENCY CHARACTERISTICS OF MOTIONS POINTS  ','     "
          "FORWARD SPEED = ',F5.2,' kn',/,' ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ "
          " ','    WAVE DIRECTION =  ',SP,I4.3,SS,' deg off stern',/,' POINT NR =      "
          "',I2.2,/,' X-APP    =',F8.3,' m',/,' Y-CL     =',F8.3,' m',/,' Z-BL     "
          "=',F8.3,' m',//,'                   ','    ............ABSOLUTE "
          "MOTIONS.............    ..REL MOT..',/,'   WAVE         ENC','    .....X..... "
          "   .....Y.....    .....Z.....    .....Z.....',/,'   FREQ WL/SL  FREQ','     "
          "AMPL PHASE     AMPL PHASE     AMPL PHASE     AMPL PHASE')");
      kTitleLambda.write(out, title);
    } else {
      static const textio::Format kTitleRoot(
          "(/,'1',A129,//,' FREQUENCY CHARACTERISTICS OF MOTIONS POINTS  ','     "
          "FORWARD SPEED = ',F5.2,' kn',/,' ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ "
          " ','    WAVE DIRECTION =  ',SP,I4.3,SS,' deg off stern',/,' POINT NR =      "
          "',I2.2,/,' X-APP    =',F8.3,' m',/,' Y-CL     =',F8.3,' m',/,' Z-BL     "
          "=',F8.3,' m',//,'                   ','    ............ABSOLUTE "
          "MOTIONS.............    ..REL MOT..',/,'   WAVE  SQRT   ENC','    .....X..... "
          "   .....Y.....    .....Z.....    .....Z.....',/,'   FREQ SL/WL  FREQ','     "
          "AMPL PHASE     AMPL PHASE     AMPL PHASE     AMPL PHASE')");
      kTitleRoot.write(out, title);
    }
    if (std::abs(inp.KPR(4)) == 2) {
      static const textio::Format kUnitsScaled(
          "('  (r/s)   (-) (r/s)','      (-) (deg)      (-) (deg)      (-) (deg)      "
          "(-) (deg)')");
      kUnitsScaled.write(out, {});
    } else {
      static const textio::Format kUnitsDimensional(
          "('  (r/s)   (-) (r/s)','    (m/m) (deg)    (m/m) (deg)    (m/m) (deg)    "
          "(m/m) (deg)')");
      kUnitsDimensional.write(out, {});
    }
    dat << '\n';
    static const textio::Format kDatPosition("(3(F8.3,','))");
    kDatPosition.write(dat, {inp.PTSXYZ(J, 1), inp.PTSXYZ(J, 2), inp.PTSXYZ(J, 3)});

    std::string freq; // the three frequency columns of a row, its room kept from row to row
    for (int L = 0; L <= sea.NF; ++L) {
      const float om = sea.OMEGA(L);
      const float meas = response::wave_length_measure(inp.KOMEG, hf.RLPP, sea.WAVENR(L));
      const float ome = wl.OMENC(L);
      freq.clear();
      response::add_frequency_fields(freq, om, meas, ome, false);
      const FArray3<float, 1, 13, 0, 50, 1, 12> &q = sel.SEL;
      const float values[8] = {q(J, L, kQDX), q(J, L, kQPDX), q(J, L, kQDY), q(J, L, kQPDY),
                               q(J, L, kQDZ), q(J, L, kQPDZ), q(J, L, kQSP), q(J, L, kQPSP)};
      std::array<textio::Value, 9> row;
      std::array<textio::Value, 11> line;
      row[0] = std::string_view(freq);
      line[0] = om;
      line[1] = meas;
      line[2] = ome;
      for (int k = 0; k < 8; ++k) {
        row[k + 1] = values[k];
        line[k + 3] = values[k];
      }
      kRow.write(out, row);
      kLine.write(dat, line);
    }
  }
}

} // namespace korvan

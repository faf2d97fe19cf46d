#pragma once
// The line drawings of the cam data dialogs, drawn once into the persistent
// image of their picture boxes when a dialog is created. Each box is drawn in
// units of its own pixels, the origin at its centre and y upwards.
namespace ui {
class PictureBox;
}

namespace Illustrazioni {

// Plate cam, translating roller follower: lift, pressure angle, pitch profile,
// real profile and base circle.
void PunteriaRotella(ui::PictureBox& p);
// Plate cam, translating roller follower offset by the eccentricity, by the
// sign of the eccentricity and the direction of rotation.
void PunteriaRotellaDeviata(ui::PictureBox& p, bool eccentricitaPositiva, bool orario);
// Plate cam, translating flat-faced follower: lift and base circle.
void PunteriaPiattello(ui::PictureBox& p);
// Plate cam, flat-faced rocker: the face above and below the cam, the signs of
// the initial angle and of the eccentricity, the wire and pulley whose radius is
// a negative eccentricity.
void BilancierePiattello(ui::PictureBox& p);
// A cam outline with the polar NC words (angle arc red, radius fuchsia) and the
// cartesian ones (X blue, Y green).
void AssiNC(ui::PictureBox& p);
// Section of a plate cam with thickness H, hubs S1 d1 and S2 d2 and bore df; the
// channel cam also with the disc diameter D and the channel of depth h.
void SezioneCamma(ui::PictureBox& p, bool conCanale);
// Lobed cam of a labelling machine: the carousel and the star wheel.
void GiostraECrociera(ui::PictureBox& p);
// Drum cam with translating follower: contatto 0 the geometry, 1 the cup cam,
// 2 the cylinder with a channel, 3 the two rollers fixed together.
void TamburoPunteria(ui::PictureBox& p, int contatto);
// The drum cam with its NC axes: turn about the axis fuchsia, along it green,
// towards the track red, across blue, the end face grey.
void AssiTamburo(ui::PictureBox& p);
// Drum or globoidal cam with the rocker, its pivot and its swing.
void TamburoBilanciere(ui::PictureBox& p, bool globoidale);

} // namespace Illustrazioni

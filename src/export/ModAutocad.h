#pragma once
// AutoCAD: the pitch curve of a plate cam into a new drawing of a new AutoCAD.
namespace ModAutocad {

// "Autocad: camma piana": a new AutoCAD session, shown, with a new drawing; in its
// model space a spline through every third row of the result table of "Calcolo "
// (rows 9, 12, 15, ... while K is filled; x from R, y from S, millimetres), with
// both tangents square to the radius of its first point, and the two curves
// offset from it by the roller radius H13 (2 when H13 is empty or 0) on either
// side. The cam type is not read: R and S are drawn whatever they hold. Any
// failure shows "Impossibile esportare su Autocad" (translated); what AutoCAD
// received until then stays there.
void EsportaAutocad();

} // namespace ModAutocad

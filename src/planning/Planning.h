#pragma once

class TTableVues;
struct TServicesEcrans;

// Registers the screens of the planning folder in the table of views: the
// general planning (20100000), the stays list (40900000), the guests list
// (30200000), the other reference lists (31000000), the service planning
// (20200000) and the agenda (20300000). The program calls it
// at start, before the empty views are given to the Tags nobody registered.
void EnregistrerVuesPlanning(TTableVues& Table);
// Fills the windows of this folder that other screens open: the closures
// (GererFermetures), the seasons (GererSaisons), the agenda's day window
// with the search of what concerns today, and the guest form behind the
// guests list's "Ajouter".
void InstallerServicesPlanning(TServicesEcrans& Services);
// The folder's installation: its views, its windows and the sale editor
// with its pages (accommodation, contact, occupation, meals, supplements,
// services, observations, costs, partners) in the program's sets.
void InstallerEcransPlanning();

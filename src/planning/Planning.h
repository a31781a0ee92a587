#pragma once

class TTableVues;

// Registers the screens of the planning folder in the table of views: the
// general planning (20100000), the stays list (40900000) and the guests list
// (30200000). The program calls it at start, before the empty views are
// given to the Tags nobody registered.
void EnregistrerVuesPlanning(TTableVues& Table);

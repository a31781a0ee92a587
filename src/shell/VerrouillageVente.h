#pragma once

struct TServicesEcrans;

// Fills the entries of the sale lock that the open base's sales table
// answers: the sale of an Id, the lock check (0 lockable, 1 not settled,
// 2 no validated invoice), the lock and the unlock.
void InstallerVerrouillageVente(TServicesEcrans& Services);

#pragma once
// The correspondence with the guests: the letter models' screens (views
// 30700000 and 30701000), the guest's mail list (30202020) and the sale
// editor's follow-up page.

class TTableVues;
struct TServicesEcrans;
struct TPagesVente;

void EnregistrerVuesCorrespondance(TTableVues& Table);
void InstallerCorrespondance(TServicesEcrans& Services, TPagesVente& Pages);

#pragma once

class TTableVues;

// The folder's views: the sales list (40200000), the expenses list
// (40400000), the rates view (30101000, 30301000), the supplements, meals
// and stay packages lists (30300000, 30400000, 30500000) and the service
// packages (30510000).
void EnregistrerVuesVentes(TTableVues& Table);

// The folder's installation: its views, the billing, settlement and invoice
// pages of the sale editor, the partner and gift-box invoice windows, the
// article wizard, the payment audit and the expense editor, in the
// program's sets.
void InstallerEcransVentes();

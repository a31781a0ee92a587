#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/TexteSaisi.h"

class TCommission;
class TLectureChamps;
class TEcritureChamps;

// A means of payment: card, cheque, cash, transfer... Type codes 0 to 9 are
// the predefined means, 10 a means added by the user.
class TNaturePaiement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;
  static constexpr uint8_t TypeUtilisateur = 10;

  uint8_t CodeType = TypeUtilisateur;
  std::string Nom;
  uint8_t Caisse = 0;  // 1: the money goes to the till, 0: through a bank
  // The small picture drawn before the name: the bytes of a Windows BMP
  // file, empty when there is none. The screens decode it; a predefined
  // means is drawn with the colour of its top-left pixel transparent.
  std::string Icone;

  // The stored record: 57 bytes, then the icon: a byte (1 when there is
  // one) and the BMP file.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, LongueurNom);
    v.Octet(CodeType);
    v.Octet(Caisse);
    v.Variable(TIcone{Icone});
  }
  struct TIcone {
    std::string& Octets;
    void Lire(TLectureChamps& L);
    void Ecrire(TEcritureChamps& E) const;
    int64_t Taille() const { return 1 + static_cast<int64_t>(Octets.size()); }
  };

  bool EstBancaire() const { return Caisse == 0; }
  bool EstPredefinie() const { return CodeType != TypeUtilisateur; }
  // The value of this means at the day in the base's dated values of the
  // means of payment; nullptr when none.
  TCommission* Commission(TJour Jour) const;
};

// What the owner-drawn item of a means-of-payment combo box shows, worked
// out here so that the widget only paints it: the item's rectangle filled
// and outlined in the combo box's colour, the icon at the rectangle's
// top-left corner, the name in black 20 pixels to the right of it.
struct TDessinElementCombo {
  TPointEntier PositionIcone{0, 0};
  const std::string* Icone = nullptr;  // BMP bytes, nullptr or empty: none
  bool IconeTransparente = false;      // the colour of its top-left pixel
  TPointEntier PositionNom{0, 0};
  std::string Nom;
};

class TTableNaturePaiement : public TTableArticle {
public:
  explicit TTableNaturePaiement(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // The ten predefined means with their icons, with new Ids.
  void CreerNaturesParDefaut();
  // A new means made for the table but not added to it: type code 10,
  // cash 0, the "AUTRENAT" picture.
  std::unique_ptr<TNaturePaiement> NouvelleNature();
  // A new means named with the trimmed text cut to 50 characters; nullptr
  // when the name is blank or taken.
  TNaturePaiement* AjouterNature(const std::string& Nom);
  // A new means of that trimmed name, the cash byte and, when given, a copy
  // of the picture; nullptr when the name is blank, taken among the means
  // of that cash byte, or over 50 characters (refused in one box; TropLong,
  // when given, is then set). A picture that is not one BMP file read back
  // whole is not taken (the means keeps the "AUTRENAT" picture).
  TNaturePaiement* AjouterNatureIcone(const std::string& Nom, uint8_t Caisse, const std::string& Image,
                                      bool* TropLong = nullptr);
  // The name and the destination typed together (both are keys of the
  // table: both change or neither); refused as Renommer refuses a name.
  TEcritureTexte Changer(TNaturePaiement* Nature, const std::string& Nom, uint8_t Caisse);
  // A new name; refused, the old name kept, for a name over 50 characters
  // (told in the box: RefusDit), a blank or a taken one.
  TEcritureTexte Renommer(TNaturePaiement* Nature, const std::string& Nom);

  TNaturePaiement* NatureParId(int32_t Id) const { return static_cast<TNaturePaiement*>(ArticleParId(Id)); }
  TNaturePaiement* NatureSelectionnee(int N) const { return static_cast<TNaturePaiement*>(ArticleSelectionne(N)); }
  // The means at a position of the type order, and the other way.
  TNaturePaiement* NatureParType(int PositionType) const {
    return static_cast<TNaturePaiement*>(Article(PositionType, 0, false));
  }
  using TTableArticle::Position;
  int Position(const TNaturePaiement* Nature) const { return TTableArticle::Position(Nature, 0, false); }
  // The first means in Id order with that exact name (cut to 50 characters).
  TNaturePaiement* NatureParNom(const std::string& Texte) const;
  // The first means in Id order with that type code.
  TNaturePaiement* NatureDeType(uint8_t Code) const;
  // The cheque: the means a new payment takes.
  TNaturePaiement* NatureParDefaut() const { return NatureDeType(0); }

  // True when the means may not be deleted: predefined, or named by a
  // payment or an expense. False outside a base.
  bool EstUtilisee(const TNaturePaiement* Nature) const;
  // Takes the means out and frees it, without asking EstUtilisee.
  using TTableArticle::Supprimer;
  bool Supprimer(TNaturePaiement*& Nature);
  bool SupprimerNonUtilisees();

  // The names in type order, the first one chosen.
  void RemplirCombo(TListeCombo& Combo) const;
  // Item Element of that combo box, whose rectangle has its top-left corner
  // at (Gauche, Haut); False when no means stands at that position.
  bool DessinerElementCombo(int Element, int Gauche, int Haut, TDessinElementCombo& Dessin) const;
};

// The BMP bytes of one of the program's icons of means of payment
// ("CB_ACTIF", "CHEQ_ACTIF", ..., "AUTRENAT"); empty for an unknown name.
std::string IconeNaturePaiement(const std::string& Ressource);

#pragma once
// CMaterial: an elastic material of the section (name, density, E, G, Poisson's ratio,
// thermal expansion, colour and opacity, flag word, solver number, use count); serializable.
// Units are those of the stored model: N, mm, kg (E and G in N/mm², density in kg/mm³).
#include <mfc/mfc.h>

class MFC_API CMaterial : public CObject {
  DECLARE_SERIAL(CMaterial)
 public:
  // Flag bit of the base material (the one the equivalent values refer to).
  static const DWORD kBaseMaterialBit = 0x80000000u;

  // Material "" with all values 0, colour and opacity as the named constructor sets them.
  CMaterial();
  // G = 0 means "derived from E and nu" (see GetEffModOfShear). Flag word 0, solver number 0,
  // use count 0, colour the default colour, opacity 1.
  CMaterial(const CString& name, double rho, double E, double G, double nu, double alphaT);
  ~CMaterial() override = default;

  // New material with the same properties, flag word and solver number, use count 0 (owned
  // by the caller).
  CMaterial* Copy() const;

  // True when the mechanical properties (rho, E, G, nu, alphaT) are those of other: a section
  // of either calculates the same.
  bool SameProperties(const CMaterial& other) const {
    return m_dRho == other.m_dRho && m_dE == other.m_dE && m_dG == other.m_dG && m_dNu == other.m_dNu &&
           m_dAlphaT == other.m_dAlphaT;
  }

  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  double GetRho() const { return m_dRho; }  // mass density
  void SetRho(double rho) { m_dRho = rho; }
  double GetModOfElast() const { return m_dE; }  // E
  void SetModOfElast(double E) { m_dE = E; }
  double GetModOfShear() const { return m_dG; }  // G as stored; 0 means derived
  void SetModOfShear(double G) { m_dG = G; }
  // The G the calculation takes: G when stored (not 0), else E / (2 (1 + nu)); 0 when 1 + nu
  // is not above 0.
  double GetEffModOfShear() const;
  double GetNu() const { return m_dNu; }  // Poisson's ratio
  void SetNu(double nu) { m_dNu = nu; }
  double GetThermExp() const { return m_dAlphaT; }  // thermal expansion
  void SetThermExp(double alphaT) { m_dAlphaT = alphaT; }

  // Colour components and opacity, each 0 to 1.
  double GetRed() const { return m_dRed; }
  double GetGreen() const { return m_dGreen; }
  double GetBlue() const { return m_dBlue; }
  void SetColor(double red, double green, double blue) {
    m_dRed = red;
    m_dGreen = green;
    m_dBlue = blue;
  }
  double GetSat() const { return m_dSat; }  // opacity
  void SetSat(double sat) { m_dSat = sat; }
  // Sets the OpenGL colour (red, green, blue, opacity); needs a current GL context.
  void GLColor() const;

  // Flag word; bit 31 (kBaseMaterialBit) marks the base material.
  DWORD GetFlag() const { return m_dwFlag; }
  void SetFlag(DWORD dwFlag) { m_dwFlag = dwFlag; }
  void AddFlagBit(DWORD dwBits) { m_dwFlag |= dwBits; }
  void RemoveFlagBit(DWORD dwBits) { m_dwFlag &= ~dwBits; }
  // True when any of dwBits is set.
  BOOL IsFlagBit(DWORD dwBits) const { return (m_dwFlag & dwBits) != 0; }

  // 16-bit solver number given before a calculation.
  WORD GetID() const { return m_wID; }
  void SetID(int id) { m_wID = (WORD)id; }

  // Use count: one per segment or element referring to the material. Not stored: the users
  // raise it again when they are loaded. RemoveElem stops at 0.
  void AddElem() { ++m_nElems; }
  void RemoveElem() {
    if (m_nElems > 0) --m_nElems;
  }
  int GetElemCount() const { return m_nElems; }

  // Stored: name, rho, E, G, nu, alphaT, red, green, blue, opacity (doubles), flag (DWORD),
  // solver number (WORD). Loading resets the use count to 0.
  void Serialize(CArchive& ar) override;

 private:
  CString m_strName;
  double m_dRho = 0.0;
  double m_dE = 0.0;
  double m_dG = 0.0;
  double m_dNu = 0.0;
  double m_dAlphaT = 0.0;
  double m_dRed;
  double m_dGreen;
  double m_dBlue;
  double m_dSat = 1.0;
  DWORD m_dwFlag = 0;
  WORD m_wID = 0;
  int m_nElems = 0;
};

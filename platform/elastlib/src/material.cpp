// CMaterial: properties, copy and storage (the drawing is in material_gl.cpp).
#include "elastlib/material.h"

#include <cmath>

IMPLEMENT_SERIAL(CMaterial, CObject, 1)

namespace {
// Colour of a new material: a steel blue, distinct from the grey that "VOID" is given.
const double kDefaultRed = 0.2, kDefaultGreen = 0.4, kDefaultBlue = 0.8;
}  // namespace

CMaterial::CMaterial() : m_dRed(kDefaultRed), m_dGreen(kDefaultGreen), m_dBlue(kDefaultBlue) {}

CMaterial::CMaterial(const CString& name, double rho, double E, double G, double nu, double alphaT)
    : m_strName(name),
      m_dRho(rho),
      m_dE(E),
      m_dG(G),
      m_dNu(nu),
      m_dAlphaT(alphaT),
      m_dRed(kDefaultRed),
      m_dGreen(kDefaultGreen),
      m_dBlue(kDefaultBlue) {}

CMaterial* CMaterial::Copy() const {
  CMaterial* p = new CMaterial(m_strName, m_dRho, m_dE, m_dG, m_dNu, m_dAlphaT);
  p->SetColor(m_dRed, m_dGreen, m_dBlue);
  p->m_dSat = m_dSat;
  p->m_dwFlag = m_dwFlag;
  p->m_wID = m_wID;
  return p;
}

double CMaterial::GetEffModOfShear() const {
  // A stored G is the one the solver takes, also a negative one (which the checks refuse).
  if (m_dG != 0.0) return m_dG;
  // Isotropic material: G = E / (2 (1 + nu)).
  double d = 2.0 * (1.0 + m_dNu);
  return d > 0.0 ? m_dE / d : 0.0;
}

void CMaterial::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strName << m_dRho << m_dE << m_dG << m_dNu << m_dAlphaT;
    ar << m_dRed << m_dGreen << m_dBlue << m_dSat;
    ar << (UINT)m_dwFlag << (WORD)m_wID;
  } else {
    UINT flag;
    ar >> m_strName >> m_dRho >> m_dE >> m_dG >> m_dNu >> m_dAlphaT;
    ar >> m_dRed >> m_dGreen >> m_dBlue >> m_dSat;
    // A value that is not a number would pass every check of a calculation (a comparison with
    // it is false) and make its results no numbers either: the record is damaged.
    for (double v : {m_dRho, m_dE, m_dG, m_dNu, m_dAlphaT, m_dRed, m_dGreen, m_dBlue, m_dSat})
      if (!std::isfinite(v)) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ar >> flag >> m_wID;
    m_dwFlag = flag;
    m_nElems = 0;
  }
}

<?xml version="1.0" encoding="UTF-8"?>
<!--
	Sonarch artist and person page.

	The data server transforms this page with the parameter id (or ID) set to the number of the
	artist or person, over a data document such as:

	<data dataserver="Yes">
		<collection>My music collection</collection>
		<artist id="4" group="No">
			<name>Wolfgang Amadeus Mozart</name>
			<sortby>Mozart, Wolfgang Amadeus</sortby>
			<type>Composer</type>
			<date1>17560127</date1>
			<date2>17911205</date2>
			<notes>Baptised the next day in Salzburg.</notes>
		</artist>
	</data>

	Dates are YYYYMMDD; a year of 0000, a month or day of 00 or an empty date means not known.
	group="Yes" words the dates as formed and disbanded. Without a parameter the first artist
	element is shown.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no" doctype-public="-//W3C//DTD HTML 4.01//EN" doctype-system="http://www.w3.org/TR/html4/strict.dtd"/>

<xsl:param name="id"/>
<xsl:param name="ID"/>

<xsl:variable name="wanted" select="normalize-space(concat($id, $ID))"/>
<xsl:variable name="artist" select="(/data/artist[$wanted = '' or normalize-space(@id) = $wanted])[1]"/>

<xsl:template match="/">
<html>
	<head>
		<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
		<title>
			<xsl:text>Sonarch - </xsl:text>
			<xsl:choose>
				<xsl:when test="$artist"><xsl:value-of select="normalize-space($artist/name)"/></xsl:when>
				<xsl:otherwise>Artist or person</xsl:otherwise>
			</xsl:choose>
		</title>
		<link rel="stylesheet" type="text/css" href="style.css"/>
	</head>
	<body>
		<div class="header">
			<div class="header-inner">
				<div class="brand"><span class="brand-mark">&#9835;</span>Sonarch</div>
				<div class="collection-name"><xsl:value-of select="normalize-space(/data/collection)"/></div>
			</div>
			<div class="nav">
				<a href="index.xsl">Start page</a>
				<a class="nav-current" href="ArtistPerson.xsl">Artists &amp; persons</a>
			</div>
		</div>
		<div class="page">
			<div class="main">
				<div class="panel">
					<xsl:choose>
						<xsl:when test="$artist"><xsl:apply-templates select="$artist"/></xsl:when>
						<xsl:when test="$wanted != ''">
							<p class="empty">There is no artist or person with the number <xsl:value-of select="$wanted"/> in this collection.</p>
						</xsl:when>
						<xsl:otherwise>
							<p class="empty">Choose an artist or person in Sonarch to see the details here.</p>
						</xsl:otherwise>
					</xsl:choose>
				</div>
			</div>
		</div>
		<div class="footer"><a href="index.xsl">Back to the start page</a></div>
	</body>
</html>
</xsl:template>

<xsl:template match="artist">
	<xsl:variable name="group" select="translate(@group, 'yes', 'YES') = 'YES'"/>
	<xsl:variable name="name" select="normalize-space(name)"/>
	<div class="artist-head">
		<div class="artist-initial"><xsl:value-of select="substring(concat($name, '?'), 1, 1)"/></div>
		<div>
			<h1 class="artist-name"><xsl:value-of select="$name"/></h1>
			<div class="artist-kind">
				<xsl:choose>
					<xsl:when test="normalize-space(type) != ''"><xsl:value-of select="normalize-space(type)"/></xsl:when>
					<xsl:when test="$group">Group</xsl:when>
					<xsl:otherwise>Artist or person</xsl:otherwise>
				</xsl:choose>
			</div>
		</div>
	</div>
	<table class="facts">
		<tr>
			<th>
				<xsl:choose>
					<xsl:when test="$group">Formed</xsl:when>
					<xsl:otherwise>Born</xsl:otherwise>
				</xsl:choose>
			</th>
			<td>
				<xsl:call-template name="date-text">
					<xsl:with-param name="date" select="normalize-space(date1)"/>
				</xsl:call-template>
			</td>
		</tr>
		<xsl:if test="normalize-space(date2) != ''">
			<tr>
				<th>
					<xsl:choose>
						<xsl:when test="$group">Disbanded</xsl:when>
						<xsl:otherwise>Died</xsl:otherwise>
					</xsl:choose>
				</th>
				<td>
					<xsl:call-template name="date-text">
						<xsl:with-param name="date" select="normalize-space(date2)"/>
					</xsl:call-template>
					<xsl:call-template name="age-text">
						<xsl:with-param name="from" select="normalize-space(date1)"/>
						<xsl:with-param name="to" select="normalize-space(date2)"/>
						<xsl:with-param name="group" select="$group"/>
					</xsl:call-template>
				</td>
			</tr>
		</xsl:if>
		<xsl:if test="normalize-space(sortby) != '' and normalize-space(sortby) != $name">
			<tr>
				<th>Sorted as</th>
				<td><xsl:value-of select="normalize-space(sortby)"/></td>
			</tr>
		</xsl:if>
		<xsl:if test="normalize-space(notes) != ''">
			<tr>
				<th>Notes</th>
				<td class="notes"><xsl:value-of select="notes"/></td>
			</tr>
		</xsl:if>
	</table>
</xsl:template>

<!-- A YYYYMMDD date in words; the parts that are not known are left out. -->
<xsl:template name="date-text">
	<xsl:param name="date"/>
	<xsl:variable name="year" select="number(substring($date, 1, 4))"/>
	<xsl:variable name="month" select="number(substring($date, 5, 2))"/>
	<xsl:variable name="day" select="number(substring($date, 7, 2))"/>
	<xsl:variable name="known-month" select="string-length($date) = 8 and $month &gt;= 1 and $month &lt;= 12"/>
	<xsl:variable name="known-day" select="$known-month and $day &gt;= 1 and $day &lt;= 31"/>
	<xsl:variable name="known-year" select="string-length($date) = 8 and $year &gt; 0"/>
	<xsl:choose>
		<xsl:when test="not($known-year) and not($known-month)"><span class="empty">not known</span></xsl:when>
		<xsl:otherwise>
			<xsl:if test="$known-day"><xsl:value-of select="$day"/><xsl:text> </xsl:text></xsl:if>
			<xsl:if test="$known-month">
				<xsl:value-of select="normalize-space(substring('January  February March    April    May      June     July     August   SeptemberOctober  November December ', ($month - 1) * 9 + 1, 9))"/>
			</xsl:if>
			<xsl:if test="$known-year">
				<xsl:if test="$known-month"><xsl:text> </xsl:text></xsl:if>
				<xsl:value-of select="$year"/>
			</xsl:if>
		</xsl:otherwise>
	</xsl:choose>
</xsl:template>

<!-- The completed years between two YYYYMMDD dates, when both years are known. -->
<xsl:template name="age-text">
	<xsl:param name="from"/>
	<xsl:param name="to"/>
	<xsl:param name="group"/>
	<xsl:variable name="y1" select="number(substring($from, 1, 4))"/>
	<xsl:variable name="y2" select="number(substring($to, 1, 4))"/>
	<xsl:if test="string-length($from) = 8 and string-length($to) = 8 and $y1 &gt; 0 and $y2 &gt;= $y1">
		<xsl:variable name="md1" select="number(substring($from, 5, 4))"/>
		<xsl:variable name="md2" select="number(substring($to, 5, 4))"/>
		<xsl:variable name="years">
			<xsl:choose>
				<xsl:when test="$md1 &gt; 100 and $md2 &gt; 100 and $md2 &lt; $md1"><xsl:value-of select="$y2 - $y1 - 1"/></xsl:when>
				<xsl:otherwise><xsl:value-of select="$y2 - $y1"/></xsl:otherwise>
			</xsl:choose>
		</xsl:variable>
		<span class="artist-kind">
			<xsl:choose>
				<xsl:when test="$group"> (after <xsl:value-of select="$years"/> years)</xsl:when>
				<xsl:otherwise> (aged <xsl:value-of select="$years"/>)</xsl:otherwise>
			</xsl:choose>
		</span>
	</xsl:if>
</xsl:template>

</xsl:stylesheet>
